/*
 * Parses XML text into a libxml2 tree and answers questions about it, by walking elements or by
 * XPath. The constructor does all the checking and throws on refusal, so a constructed document
 * holds a well-formed tree with an element at its root, which Root and the element methods rely
 * on. A TXmlElement is a bare pointer into that tree, so elements and the string views they hand
 * out end with the document. Values sets up a new XPath context per call and shares only the tree
 * and the prefix list with other calls.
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

// Frees the parser context on every way out of the constructor, throws included. The library does
// not free the parsed tree with it, so doc_ outlives the context.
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

// Takes ownership of a string the library allocated and copies it; the original is freed even if
// the copy throws. Null here means the allocation failed.
std::string TakeText(xmlChar* text) {
  const std::unique_ptr<xmlChar, TXmlCharDeleter> owned(text);
  if (!owned) throw TXmlError("XPath: out of memory");
  return std::string(reinterpret_cast<const char*>(owned.get()));
}

// Falls back when there is no error or it has no message. A message "a\nb\n" loses its final
// newline and comes out as "a; b".
std::string ErrorText(const xmlError* error, std::string_view fallback) {
  std::string text(fallback);
  if (error != nullptr && error->message != nullptr) {
    text = error->message;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // Some of the library's messages run over two lines; a message here is one.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) text.replace(at, 1, "; ");
  }
  return text;
}

// Keeps the library's diagnostics off standard error; the last one becomes the exception.
// A template, so that it fits the handler type of every library version (const or not).
template <typename TError>
void IgnoreError(void* /*user_data*/, TError* /*error*/) {}

}  // namespace

// Defined here because the header only forward-declares _xmlDoc, which spares its includers the
// libxml2 headers.
void TXmlDocument::TDocDeleter::operator()(_xmlDoc* doc) const { xmlFreeDoc(doc); }

namespace {

// Lives on the constructor's stack and is reached through the context's _private pointer, so it
// has to outlast the parse.
struct TParseState {
  bool document_type_seen = false;
};

// Any document type declaration stops the parser before its subset is read, so no entity is
// ever declared, let alone expanded.
void RefuseDocumentType(void* user_data, const xmlChar* /*name*/, const xmlChar* /*external_id*/,
                        const xmlChar* /*system_id*/) {
  // The library passes the parser context itself as user data unless another pointer is set.
  xmlParserCtxt* context = static_cast<xmlParserCtxt*>(user_data);
  static_cast<TParseState*>(context->_private)->document_type_seen = true;
  xmlStopParser(context);
}

bool IsElement(const xmlNode* node) { return node != nullptr && node->type == XML_ELEMENT_NODE; }

// Copies nothing: the view is valid only as long as the library's string. Null becomes an empty
// view.
std::string_view ViewOf(const xmlChar* text) {
  return text == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(text));
}

}  // namespace

TXmlDocument::TXmlDocument(std::string_view text, std::vector<TXmlNamespace> namespaces)
    : namespaces_(std::move(namespaces)) {
  // The library takes the length as an int, so a larger size would not survive the cast below.
  if (text.size() > static_cast<std::size_t>(INT_MAX)) throw TXmlError("XML: document too large");
  const std::unique_ptr<xmlParserCtxt, TParserContextDeleter> context(xmlNewParserCtxt());
  if (!context || context->sax == nullptr) throw TXmlError("XML: out of memory");
  TParseState state;
  context->_private = &state;
  // Changes this context's own handler table, and must happen before the read for the refusal to
  // take effect.
  context->sax->internalSubset = RefuseDocumentType;
  doc_.reset(xmlCtxtReadMemory(context.get(), text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                               XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  // Tested before the general failure check, so that the caller gets this reason and not the
  // library's error for a stopped parse.
  if (state.document_type_seen) {
    doc_.reset();
    throw TXmlError("XML: document type declaration (DOCTYPE) not accepted");
  }
  // A prefix without a declaration breaks the namespace rules only, which the library reports
  // without failing the parse; a document that uses one is refused all the same.
  if (!doc_ || !context->wellFormed || !context->nsWellFormed || !IsElement(xmlDocGetRootElement(doc_.get()))) {
    const xmlError* error = xmlCtxtGetLastError(context.get());
    std::string message = "XML: " + ErrorText(error, "not well-formed");
    if (error != nullptr && error->line > 0) message += " (line " + std::to_string(error->line) + ")";
    throw TXmlError(message);
  }
}

TXmlElement TXmlDocument::Root() const { return TXmlElement(xmlDocGetRootElement(doc_.get())); }

std::string_view TXmlElement::LocalName() const { return ViewOf(node_->name); }

std::string_view TXmlElement::NamespaceUri() const {
  return node_->ns == nullptr ? std::string_view() : ViewOf(node_->ns->href);
}

std::string TXmlElement::Text() const {
  const std::unique_ptr<xmlChar, TXmlCharDeleter> content(xmlNodeGetContent(node_));
  return std::string(ViewOf(content.get()));
}

std::vector<TXmlElement> TXmlElement::Children() const {
  std::vector<TXmlElement> children;
  for (xmlNode* child = node_->children; child != nullptr; child = child->next) {
    if (IsElement(child)) children.push_back(TXmlElement(child));
  }
  return children;
}

// Uses the same test as Children but stops at the first match, so an element holding only text or
// comments gives false.
bool TXmlElement::HasChildren() const {
  for (const xmlNode* child = node_->children; child != nullptr; child = child->next) {
    if (IsElement(child)) return true;
  }
  return false;
}

// Name and namespace are views into the tree, while the value is a copy of its own. Namespace
// declarations do not show up because the library keeps them in a separate list.
std::vector<TXmlAttribute> TXmlElement::Attributes() const {
  std::vector<TXmlAttribute> attributes;
  for (xmlAttr* attribute = node_->properties; attribute != nullptr; attribute = attribute->next) {
    const std::unique_ptr<xmlChar, TXmlCharDeleter> value(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute)));
    attributes.push_back({ViewOf(attribute->name),
                          attribute->ns == nullptr ? std::string_view() : ViewOf(attribute->ns->href),
                          std::string(ViewOf(value.get()))});
  }
  return attributes;
}

// For x:id="1" id="2", asking for "id" skips the prefixed one and returns "2". An attribute that
// is present but empty gives "", an absent one nullopt.
std::optional<std::string> TXmlElement::Attribute(std::string_view name) const {
  for (xmlAttr* attribute = node_->properties; attribute != nullptr; attribute = attribute->next) {
    if (attribute->ns != nullptr || ViewOf(attribute->name) != name) continue;
    const std::unique_ptr<xmlChar, TXmlCharDeleter> value(xmlNodeGetContent(reinterpret_cast<xmlNode*>(attribute)));
    return std::string(ViewOf(value.get()));
  }
  return std::nullopt;
}

long TXmlElement::Line() const { return xmlGetLineNo(node_); }

std::vector<std::string> TXmlDocument::Values(std::string_view xpath) const {
  const std::unique_ptr<xmlXPathContext, TXPathContextDeleter> context(xmlXPathNewContext(doc_.get()));
  if (!context) throw TXmlError("XPath: out of memory");
  context->error = IgnoreError;
  for (const TXmlNamespace& ns : namespaces_) {
    if (xmlXPathRegisterNs(context.get(), reinterpret_cast<const xmlChar*>(ns.prefix.c_str()),
                           reinterpret_cast<const xmlChar*>(ns.uri.c_str())) != 0) {
      throw TXmlError("XPath: cannot register prefix " + ns.prefix);
    }
  }
  // A string_view need not end in a null character, which the library's call requires.
  const std::string expression(xpath);
  const std::unique_ptr<xmlXPathObject, TXPathObjectDeleter> result(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expression.c_str()), context.get()));
  if (!result) {
    throw TXmlError("XPath " + expression + ": " + ErrorText(&context->lastError, "cannot evaluate"));
  }
  std::vector<std::string> values;
  // A count(...) of three nodes gives the single value "3", and a false comparison gives "false",
  // so an empty result can only come from a node set.
  if (result->type != XPATH_NODESET) {
    values.push_back(TakeText(xmlXPathCastToString(result.get())));
    return values;
  }
  const xmlNodeSet* nodes = result->nodesetval;
  // The library may represent an empty node set by a null pointer.
  const int count = nodes == nullptr ? 0 : nodes->nodeNr;
  for (int i = 0; i < count; ++i) values.push_back(TakeText(xmlXPathCastNodeToString(nodes->nodeTab[i])));
  return values;
}

}  // namespace rechnung::platform
