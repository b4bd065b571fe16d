#include "commands.h"

#include <filesystem>
#include <optional>

#include "catalogue.h"
#include "errors.h"
#include "extract/embedded_invoice.h"
#include "extract/extraction.h"
#include "extract/pdf_invoice.h"
#include "model/amount.h"
#include "model/date_recognition.h"
#include "model/format.h"
#include "model/invoice.h"
#include "model/messages.h"
#include "model/reading_faults.h"
#include "model/settlement.h"
#include "model/validation.h"
#include "pdf_out/catalogue.h"
#include "pdf_out/hybrid_invoice.h"
#include "platform/file_identity.h"
#include "platform/new_file.h"
#include "platform/path_names.h"
#include "platform/pdf.h"
#include "platform/xml_document.h"
#include "platform/text.h"
#include "platform/utf8_file.h"
#include "view/catalogue.h"
#include "view/view_page.h"
#include "view/view_source.h"
#include "xml/import_catalogue.h"
#include "xml/invoice_import.h"
#include "xml/invoice_xml.h"

namespace rechnung {
namespace {

[[noreturn]] void RefuseSameFile(const std::string& first, const std::string& second) {
  throw TArgumentError("\"" + first + "\" und \"" + second + "\"" + std::string(catalogue::kSameFile));
}

// A file that an output replaces must be neither an input nor the other output: the run
// would destroy what it was given, or keep only the last of its results. An output that is
// an open descriptor (/dev/stdout) replaces nothing, so only a replaced file counts; an
// input that does not exist is left to its own message.
void RefuseSharedFiles(const TArguments& arguments, std::size_t input, const std::vector<std::size_t>& outputs) {
  std::vector<bool> replaced;
  for (std::size_t output : outputs) replaced.push_back(!platform::NamesDescriptor(arguments.At(output)));
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (replaced[i] && platform::IsSameExistingFile(arguments.At(input), arguments.At(outputs[i]))) {
      RefuseSameFile(arguments.At(input), arguments.At(outputs[i]));
    }
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      if ((replaced[i] || replaced[j]) && platform::IsSameFile(arguments.At(outputs[i]), arguments.At(outputs[j]))) {
        RefuseSameFile(arguments.At(outputs[i]), arguments.At(outputs[j]));
      }
    }
  }
}

// The files a draft attaches are inputs of the document as much as the draft itself.
void RefuseAttachmentAsOutput(const TInvoice& invoice, const std::string& output) {
  if (platform::NamesDescriptor(output)) return;
  for (const TAttachment& attachment : invoice.Attachments()) {
    if (attachment.File.empty()) continue;
    const std::string path = (std::filesystem::path(invoice.Folder().empty() ? "." : invoice.Folder()) /
                              attachment.File).string();
    if (platform::IsSameExistingFile(path, output)) RefuseSameFile(path, output);
  }
}

void WriteHitsFile(const std::string& path, const TMessages& messages) {
  platform::TUtf8FileWriter file(path);
  for (const std::string& line : messages) {
    file.Append(line);
    file.Append("\n");
  }
  file.Commit();
}

// A received XML invoice, or std::nullopt for a text that only starts like XML: text rules
// read that as before. A document that declares itself XML ("<?xml") and is not well-formed or
// too large to be an invoice is refused.
std::optional<TImportedInvoice> ImportIfXml(const std::string& text) {
  if (!LooksLikeXml(text)) return std::nullopt;
  const bool declared = platform::TrimView(text).substr(0, 5) == "<?xml";
  if (text.size() > kMaxInvoiceXmlBytes) {
    if (!declared) return std::nullopt;
    throw TConversionError(std::string(catalogue::kXmlTooLarge));
  }
  std::optional<platform::TXmlDocument> document;
  try {
    document.emplace(text);
  } catch (const platform::TXmlError& error) {
    if (!declared) return std::nullopt;
    throw TConversionError(std::string(catalogue::kXmlUnreadable) + error.what());
  }
  return ImportInvoiceDocument(*document);
}

// The files the document embeds, beside the draft under names of their own that replace
// nothing; the attachments of the draft name them. Returns the paths created, so that a
// later failure can take them back.
std::vector<std::string> StoreEmbeddedFiles(TImportedInvoice& imported, const std::string& draft_path) {
  const std::string folder = platform::DirectoryOf(draft_path);
  std::vector<std::string> created;
  try {
    for (TEmbeddedFile& file : imported.files) {
      const std::string fallback = "anlage-" + std::to_string(file.attachment + 1);
      const std::string base = platform::SafeFileName(file.name, fallback);
      std::string name = base;
      for (std::size_t number = 2; !platform::CreateNewFile(folder, name, file.bytes); ++number) {
        name = platform::NumberedFileName(base, number);
      }
      created.push_back(folder + "/" + name);
      imported.invoice.Attachments()[file.attachment].File = name;
      std::string hit = std::string(catalogue::kAttachmentSaved) + ShownName(name);
      if (name != file.name) hit += std::string(catalogue::kAttachmentRenamed) + ShownName(file.name) + ")";
      imported.hits.push_back(std::move(hit));
      file.bytes.clear();
      file.bytes.shrink_to_fit();
    }
  } catch (...) {
    for (const std::string& path : created) platform::RemoveCreatedFile(path);
    throw;
  }
  return created;
}

void SaveImported(TImportedInvoice& imported, const TArguments& arguments) {
  const std::vector<std::string> created = StoreEmbeddedFiles(imported, arguments.At(3));
  try {
    imported.invoice.Save(arguments.At(3));
  } catch (...) {
    for (const std::string& path : created) platform::RemoveCreatedFile(path);
    throw;
  }
  WriteHitsFile(arguments.At(4), imported.hits);
}

// A PDF is read by the text on its pages, as the same text in a file would be.
void RunExtract(const TArguments& arguments, TInvoice& invoice, TMessages& messages) {
  if (arguments.Count() != 4) throw TArgumentError(std::string(catalogue::kHitsFileMissing));
  RefuseSharedFiles(arguments, 2, {3, 4});
  {
    // What the input is, its first bytes say, never its name. The text is let go before the
    // outputs are built: a long one is the largest thing held.
    platform::TInputFile input(arguments.At(2));
    if (platform::StartsAsPdf(input.Head(platform::kPdfHeadSize))) {
      const TPdfInvoice pdf = ReadPdfInvoice(input);
      if (pdf.invoice_xml) {
        TImportedInvoice imported = ImportEmbeddedInvoice(pdf);
        SaveImported(imported, arguments);
        return;
      }
      ExtractInvoiceData(pdf.text, invoice, messages);
    } else {
      const std::string text = platform::ReadUtf8Text(input);
      if (std::optional<TImportedInvoice> imported = ImportIfXml(text)) {
        SaveImported(*imported, arguments);
        return;
      }
      ExtractInvoiceData(text, invoice, messages);
    }
  }
  // The draft first: when the hits file cannot be written, the draft is still there.
  invoice.Save(arguments.At(3));
  WriteHitsFile(arguments.At(4), messages);
}

void RunDate(const TArguments& arguments) {
  const std::string& text = arguments.At(2);
  // The text is an argument, not a file, but it is refused with the words a file with the
  // same bytes gets.
  if (!platform::IsValidUtf8(text)) throw TArgumentError(std::string(platform::kNoUnicodeMapping));
  std::string from_date;
  std::string to_date;
  if (!RecognizeDate(text, from_date, to_date)) throw TArgumentError(std::string(catalogue::kNoDateRecognized));
  platform::WriteUtf8File(arguments.At(3), from_date + "\n" + to_date);
}

// The page is built whole before anything is written; an attached file is an input of it.
void RunView(const TArguments& arguments) {
  if (arguments.Count() != 3) throw TArgumentError(std::string(catalogue::kViewArguments));
  RefuseSharedFiles(arguments, 2, {3});
  const TViewSource source = ReadViewSource(arguments.At(2));
  const std::string page = BuildViewPage(source);
  RefuseAttachmentAsOutput(source.invoice, arguments.At(3));
  platform::WriteUtf8File(arguments.At(3), page);
}

std::string TotalsLine(const TSettlement& settlement) {
  std::string line = FormatCents(settlement.tax_basis);
  line += " / ";
  line += FormatCents(settlement.tax);
  line += " / ";
  line += FormatCents(settlement.gross);
  return line;
}

void RunDraftCommand(const TArguments& arguments, TInvoice& invoice, TMessages& messages) {
  if (arguments.Count() != 4) throw TArgumentError(std::string(catalogue::kFormatMissing));
  const std::optional<TFormat> format = FormatFromWord(arguments.At(4));
  if (!format) throw TArgumentError(std::string(catalogue::kFormatMissing));
  RefuseSharedFiles(arguments, 2, {3});

  // The draft is loaded before the command word is looked at, so a broken draft reports
  // its own error even under an unknown command.
  invoice.Load(arguments.At(2));
  const std::string& command = arguments.At(1);
  const std::string& output = arguments.At(3);
  if (command == "check") {
    const std::optional<TSettlement> settlement = ValidateInvoice(invoice, *format, messages);
    FailOnMessages(messages, TFailureText::kTrimmed);
    platform::WriteUtf8File(output, TotalsLine(*settlement));
  } else if (command == "totals") {
    platform::WriteUtf8File(output, TotalsLine(Settle(invoice)));
  } else if (command == "xml") {
    RefuseAttachmentAsOutput(invoice, output);
    platform::WriteUtf8File(output, BuildInvoiceXml(invoice, *format));
  } else {
    // What could not be read from a version 2 draft refuses it under every command.
    RefuseReadingFaults(invoice);
    throw TArgumentError(std::string(catalogue::kUnknownCommand));
  }
}

// pdf DRAFT OUT FORMAT [VISIBLE]: the visible PDF is an input as much as the draft.
void RunPdf(const TArguments& arguments, TInvoice& invoice) {
  if (arguments.Count() < 4) throw TArgumentError(std::string(catalogue::kFormatMissing));
  if (arguments.Count() > 5) throw TArgumentError(std::string(catalogue::kPdfTooManyArguments));
  const std::optional<TFormat> format = FormatFromWord(arguments.At(4));
  if (!format) throw TArgumentError(std::string(catalogue::kFormatMissing));
  if (*format == TFormat::kXRechnungUbl) throw TArgumentError(std::string(catalogue::kPdfCarriesCii));
  RefuseSharedFiles(arguments, 2, {3});
  std::optional<std::string> visible;
  if (arguments.Count() == 5) {
    RefuseSharedFiles(arguments, 5, {3});
    visible = arguments.At(5);
  }
  invoice.Load(arguments.At(2));
  RefuseAttachmentAsOutput(invoice, arguments.At(3));
  platform::WriteBinaryFile(arguments.At(3), BuildPdfInvoice(invoice, *format, visible));
}

}  // namespace

TArguments::TArguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) values_.emplace_back(argv[i]);
}

int RunCommand(const TArguments& arguments) {
  if (arguments.Count() < 3) throw TArgumentError(std::string(catalogue::kUsage));
  TInvoice invoice;
  TMessages messages;
  const std::string& command = arguments.At(1);
  if (command == "extract") {
    RunExtract(arguments, invoice, messages);
  } else if (command == "date") {
    RunDate(arguments);
  } else if (command == "view") {
    RunView(arguments);
  } else if (command == "pdf") {
    RunPdf(arguments, invoice);
  } else {
    RunDraftCommand(arguments, invoice, messages);
  }
  return 0;
}

}  // namespace rechnung
