#ifndef QUITTOR_PLATFORM_XML_DOCUMENT_H_
#define QUITTOR_PLATFORM_XML_DOCUMENT_H_

// A parsed XML document, queried by XPath 1.0 (libxml2). Parsing loads no external DTD or
// entity and never reaches the network. The program writes XML as text and reads none yet;
// the tests read back what it writes.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;

namespace rechnung::platform {

// Text that is not well-formed XML (namespaces included: every prefix declared), or an
// XPath expression that cannot be evaluated; the message is the library's.
class TXmlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A prefix that XPath expressions use for a namespace URI.
struct TXmlNamespace {
  std::string prefix;
  std::string uri;
};

class TXmlDocument {
 public:
  // UTF-8 text, with or without a byte-order mark. Throws TXmlError.
  TXmlDocument(std::string_view text, std::vector<TXmlNamespace> namespaces);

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
