/*
 * Makes PDF files for the tests by running pdftotext and qpdf through the shell, or by growing a
 * small file. Results go into the caller's temporary directory, and a failing step throws
 * std::runtime_error.
 */
#include "platform/pdf_test_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace rechnung::testing_pdf {
namespace {

// The tests' own paths hold no quotation marks.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

}  // namespace

std::string PdftotextLayout(const std::string& pdf, const testing_cli::TTempDir& dir) {
  const std::string out = dir.File("pdftotext.txt");
  Run("pdftotext -q -layout " + Quoted(pdf) + " " + Quoted(out));
  return testing_cli::ReadBytes(out);
}

std::string Encrypt(const std::string& pdf, const std::string& user, const std::string& owner,
                    const testing_cli::TTempDir& dir) {
  // Named by the length of the user password: "" gives encrypted-0.pdf and "kunde"
  // encrypted-5.pdf, while passwords of equal length share one file in a directory.
  const std::string out = dir.File("encrypted-" + std::to_string(user.size()) + ".pdf");
  Run("qpdf --encrypt " + Quoted(user) + " " + Quoted(owner) + " 256 -- " + Quoted(pdf) + " " + Quoted(out));
  return out;
}

std::string SparsePdf(const testing_cli::TTempDir& dir, const std::string& name, std::size_t size) {
  const std::string path = dir.Write(name, "%PDF-1.7\n");
  // A size below the nine bytes just written would cut the mark.
  if (truncate(path.c_str(), static_cast<off_t>(size)) != 0) throw std::runtime_error("cannot grow " + path);
  return path;
}

}  // namespace rechnung::testing_pdf
