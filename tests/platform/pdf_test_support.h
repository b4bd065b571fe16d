#ifndef QUITTOR_TESTS_PLATFORM_PDF_TEST_SUPPORT_H_
#define QUITTOR_TESTS_PLATFORM_PDF_TEST_SUPPORT_H_

// PDF documents the tests make at run time with Debian's tools, and pdftotext's rendering
// of a document to compare with. Each throws when its tool fails.

#include <cstddef>
#include <string>

#include "cli/cli_runner.h"

namespace rechnung::testing_pdf {

// `pdftotext -layout` of the document, as bytes.
std::string PdftotextLayout(const std::string& pdf, const testing_cli::TTempDir& dir);

// The document encrypted by qpdf (AES-256) with these passwords; an empty user password
// gives a document that anyone opens and only the owner may change.
std::string Encrypt(const std::string& pdf, const std::string& user, const std::string& owner,
                    const testing_cli::TTempDir& dir);

// A file of `size` bytes that starts as a PDF and holds nothing else: sparse, so that no
// disk space is taken.
std::string SparsePdf(const testing_cli::TTempDir& dir, const std::string& name, std::size_t size);

}  // namespace rechnung::testing_pdf

#endif  // QUITTOR_TESTS_PLATFORM_PDF_TEST_SUPPORT_H_
