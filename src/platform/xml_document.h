#ifndef QUITTOR_PLATFORM_XML_DOCUMENT_H_
#define QUITTOR_PLATFORM_XML_DOCUMENT_H_

// A parsed XML document (libxml2), walked element by element or queried by XPath 1.0.
// Parsing never reaches the network, loads no external DTD or entity and refuses any document
// type declaration: an e-invoice has none, and an internal subset is where entity expansion
// attacks live. Nesting is bounded by the library (256 levels).

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace rechnung::platform {

// Text that is not well-formed XML (namespaces included: every prefix declared), a document
// with a document type declaration, or an XPath expression that cannot be evaluated; the
// message is the library's, in English.
class TXmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A prefix that XPath expressions use for a namespace URI.
struct TXmlNamespace {
  std::string prefix;
  std::string uri;
};

// An attribute as the document states it; namespace declarations are no attributes here.
struct TXmlAttribute {
  std::string_view name;       // local name
  std::string_view namespace_uri;  // "" for an attribute without prefix
  std::string value;
};

// One element of a TXmlDocument; valid while the document lives. Cheap to copy.
class TXmlElement {
 public:
  std::string_view LocalName() const;
  std::string_view NamespaceUri() const;  // "" for an element in no namespace
  // The concatenated text of every descendant text and CDATA node.
  std::string Text() const;
  // Child elements in document order; comments, processing instructions and text are skipped.
  std::vector<TXmlElement> Children() const;
  bool HasChildren() const;
  std::vector<TXmlAttribute> Attributes() const;
  // The value of the attribute without namespace of this local name.
  std::optional<std::string> Attribute(std::string_view name) const;
  // The line of the start tag in the document, from 1.
  long Line() const;
  // Identifies the element within its document.
  const void* Identity() const { return node_; }

 private:
  friend class TXmlDocument;
  explicit TXmlElement(_xmlNode* node) : node_(node) {}
  _xmlNode* node_;
};

class TXmlDocument {
 public:
  // UTF-8 text (or another encoding its declaration names), with or without a byte-order mark.
  // `namespaces` are the prefixes Values may use. Throws TXmlError.
  explicit TXmlDocument(std::string_view text, std::vector<TXmlNamespace> namespaces = {});

  TXmlElement Root() const;

  // The string value of every node the expression selects, in document order (none when it
  // selects nothing); an expression of another type, such as count(...) or string(...), gives
  // its one value as text. Throws TXmlError.
  std::vector<std::string> Values(std::string_view xpath) const;

 private:
  struct TDocDeleter {
    void operator()(_xmlDoc* doc) const;
  };

  std::unique_ptr<_xmlDoc, TDocDeleter> doc_;
  std::vector<TXmlNamespace> namespaces_;
};

}  // namespace rechnung::platform

#endif  // QUITTOR_PLATFORM_XML_DOCUMENT_H_
