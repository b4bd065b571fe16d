/*
 * Parses a text into a libxml2 tree once, then answers XPath queries against it, with failures
 * reported as TXmlError. The constructor keeps the tree in doc_ only if it passes the
 * well-formedness and namespace checks, so Values can rely on it. Each Values call builds its own
 * XPath context over that tree, registers the prefixes in namespaces_, evaluates, and copies the
 * result into strings. Library objects sit in unique_ptr with matching deleters, so that a throw
 * at any step still frees them.
 */
#include "platform/xml_document.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <climits>
#include <utility>

namespace rechnung::platform {
namespace {

struct TParserContextDeleter {
  void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};
struct TXPathContextDeleter {
  void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
};
struct TXPathObjectDeleter {
  void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};
struct TXmlCharDeleter {
  void operator()(xmlChar* text) const { xmlFree(text); }
};

// Takes ownership of a string the library allocated and copies it up to its terminating zero. Null
// counts as a failed allocation, since the casts in Values return a new string even for empty
// text.
std::string TakeText(xmlChar* text) {
  const std::unique_ptr<xmlChar, TXmlCharDeleter> owned(text);
  if (!owned) throw TXmlError("XPath: out of memory");
  return std::string(reinterpret_cast<const char*>(owned.get()));
}

// Copies the message, because the error belongs to a context that is freed while the exception
// unwinds. The library ends its messages with a line feed, which would otherwise end up inside the
// exception text.
std::string ErrorText(const xmlError* error, std::string_view fallback) {
  std::string text(fallback);
  if (error != nullptr && error->message != nullptr) {
    text = error->message;
    while (!text.empty() && text.back() == '\n') text.pop_back();
  }
  return text;
}

// Keeps the library's diagnostics off standard error; the last one becomes the exception.
// A template, so that it fits the handler type of every library version (const or not).
template <typename TError>
void IgnoreError(void* /*user_data*/, TError* /*error*/) {}

}  // namespace

// Defined here because the header only forward-declares _xmlDoc and so spares its users the
// libxml2 headers.
void TXmlDocument::TDocDeleter::operator()(_xmlDoc* doc) const { xmlFreeDoc(doc); }

TXmlDocument::TXmlDocument(std::string_view text, std::vector<TXmlNamespace> namespaces)
    : namespaces_(std::move(namespaces)) {
  // The parser takes the length as an int; a larger size would be changed by the cast below.
  if (text.size() > static_cast<std::size_t>(INT_MAX)) throw TXmlError("XML: document too large");
  const std::unique_ptr<xmlParserCtxt, TParserContextDeleter> context(xmlNewParserCtxt());
  if (!context) throw TXmlError("XML: out of memory");
  // The encoding given here overrides one declared in the text. The flags silence printing only:
  // the context still records the error that is read below.
  doc_.reset(xmlCtxtReadMemory(context.get(), text.data(), static_cast<int>(text.size()), nullptr,
                               "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  // A prefix without a declaration breaks the namespace rules only, which the library reports
  // without failing the parse; a document that uses one is refused all the same.
  if (!doc_ || !context->wellFormed || !context->nsWellFormed) {
    throw TXmlError("XML: " + ErrorText(xmlCtxtGetLastError(context.get()), "not well-formed"));
  }
}

std::vector<std::string> TXmlDocument::Values(std::string_view xpath) const {
  // The context only refers to doc_ and does not free it.
  const std::unique_ptr<xmlXPathContext, TXPathContextDeleter> context(xmlXPathNewContext(doc_.get()));
  if (!context) throw TXmlError("XPath: out of memory");
  context->error = IgnoreError;
  for (const TXmlNamespace& ns : namespaces_) {
    if (xmlXPathRegisterNs(context.get(), reinterpret_cast<const xmlChar*>(ns.prefix.c_str()),
                           reinterpret_cast<const xmlChar*>(ns.uri.c_str())) != 0) {
      throw TXmlError("XPath: cannot register prefix " + ns.prefix);
    }
  }
  // A string_view need not end in a zero, which the library expects.
  const std::string expression(xpath);
  const std::unique_ptr<xmlXPathObject, TXPathObjectDeleter> result(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context.get()));
  if (!result) {
    throw TXmlError("XPath " + expression + ": " + ErrorText(&context->lastError, "cannot evaluate"));
  }
  std::vector<std::string> values;
  // A number, string or boolean becomes one text: count(//a) over three nodes gives "3".
  if (result->type != XPATH_NODESET) {
    values.push_back(TakeText(xmlXPathCastToString(result.get())));
    return values;
  }
  const xmlNodeSet* nodes = result->nodesetval;
  const int count = nodes == nullptr ? 0 : nodes->nodeNr;
  // An element's string value joins all text below it: <a>x<b>y</b></a> gives "xy".
  for (int i = 0; i < count; ++i) values.push_back(TakeText(xmlXPathCastNodeToString(nodes->nodeTab[i])));
  return values;
}

}  // namespace rechnung::platform
