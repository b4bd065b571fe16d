/*
 * Makes a PDF/A-3 invoice out of an existing PDF, either the renderer's pages or a person's own
 * document. After loading, one walk over the object graph refuses what cannot be kept and collects
 * the objects that need repair or a closer look; content streams and embedded files are checked
 * next. Then the repairs are made, the XML is attached, and the output intent and metadata are set
 * before the file is written to memory. A refusal is thrown as TPdfWriteError with a status and a
 * detail. Inspection has to come before the additions, or the new invoice file would itself count
 * as a conflict.
 */
#include "platform/pdfa_document.h"

// qpdf 11 moves from its own pointer class to std::shared_ptr; this code uses only the latter.
#define POINTERHOLDER_TRANSITION 4
#include <ft2build.h>
#include FT_FREETYPE_H
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/QUtil.hh>
#include <time.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <vector>

#include "platform/page_renderer.h"
#include "platform/xmp_metadata.h"

namespace rechnung::platform {
namespace {

// The names under which a hybrid invoice carries its XML: a PDF that embeds one of them is an
// invoice already, and a second one beside it would leave the recipient two to choose from.
constexpr std::string_view kInvoiceFileNames[] = {"factur-x.xml", "zugferd-invoice.xml", "xrechnung.xml",
                                                  "order-x.xml"};
// Actions PDF/A forbids: each runs something or changes the document when it is opened.
constexpr std::string_view kForbiddenActions[] = {"/JavaScript", "/Launch",     "/Sound",     "/Movie",
                                                  "/ResetForm",  "/ImportData", "/Hide",      "/SetOCGState",
                                                  "/Rendition",  "/Trans",      "/GoTo3DView"};
constexpr std::string_view kOutputCondition = "sRGB IEC61966-2.1";

[[noreturn]] void Refuse(TPdfWriterStatus status, const std::string& detail) { throw TPdfWriteError(status, detail); }

// Works byte by byte; the cast matters because std::tolower is undefined for negative values,
// which bytes from 0x80 on are where char is signed.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// A font's name as a person knows it, without the prefix of a subset ("ABCDEF+").
std::string FontName(QPDFObjectHandle font) {
  // qpdf gives names with their slash, so "/ABCDEF+Sans" becomes "ABCDEF+Sans" and then "Sans". A
  // name of just seven characters is kept, since removing the prefix would leave nothing to show.
  QPDFObjectHandle base = font.getKey("/BaseFont");
  std::string name = base.isName() ? base.getName().substr(1) : "(ohne Namen)";
  if (name.size() > 7 && name[6] == '+') name.erase(0, 7);
  return name;
}

// The three keys hold the font program in its different formats, Type 1, TrueType and the compact
// ones; one of them is enough.
bool IsEmbeddingFont(QPDFObjectHandle font) {
  QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
  if (!descriptor.isDictionary()) return false;
  return descriptor.hasKey("/FontFile") || descriptor.hasKey("/FontFile2") || descriptor.hasKey("/FontFile3");
}

// A missing key reads as a null object, which is no number, so it counts as opaque. An alpha of
// 0.5 is transparent, 1 is not.
bool IsTransparentValue(QPDFObjectHandle dictionary, const char* key) {
  QPDFObjectHandle value = dictionary.getKey(key);
  return value.isNumber() && value.getNumericValue() < 1.0;
}

// Content streams that set CMYK colour without naming a colour space.
class TDeviceColourFinder : public QPDFObjectHandle::ParserCallbacks {
 public:
  void handleObject(QPDFObjectHandle object) override {
    if (!object.isOperator()) return;
    const std::string op = object.getOperatorValue();
    // The operators that set a CMYK colour directly, "k" for filling and "K" for strokes. They
    // name no colour space, so the walk over the objects cannot see them.
    if (op == "k" || op == "K") found = true;
  }
  void handleEOF() override {}
  // Never reset, so whoever shares one finder between streams must check it after each of them to
  // know which one was at fault.
  bool found = false;
};

// What a visible PDF holds that PDF/A forbids, found by visiting every object reachable
// from its trailer once.
struct TFindings {
  std::vector<QPDFObjectHandle> page_groups;  // transparency groups of pages, to drop
  std::vector<QPDFObjectHandle> cid_fonts;    // embedded CIDFontType2 fonts
  std::vector<QPDFObjectHandle> forms;        // form XObjects, whose content is read too
};

// Called for dictionaries of every sort, so the keys decide what is checked, not the place in the
// document. The first finding throws; with several problems the order of the checks decides which
// one is reported.
void InspectDictionary(QPDFObjectHandle dictionary, TFindings& findings) {
  QPDFObjectHandle type = dictionary.getKey("/Type");
  QPDFObjectHandle subtype = dictionary.getKey("/Subtype");
  const std::string subtype_name = subtype.isName() ? subtype.getName() : "";
  // /BaseFont also catches fonts that lack a /Type. Type0 is missing from the list because it has
  // no descriptor of its own: its descendant CID font carries the program and is reached by the
  // walk. Type3 glyphs are content streams, with no font file to embed.
  const bool is_font = (type.isNameAndEquals("/Font") || dictionary.hasKey("/BaseFont")) &&
                       (subtype_name == "/Type1" || subtype_name == "/MMType1" || subtype_name == "/TrueType" ||
                        subtype_name == "/CIDFontType0" || subtype_name == "/CIDFontType2");
  if (is_font && !IsEmbeddingFont(dictionary)) Refuse(TPdfWriterStatus::kFontNotEmbedded, FontName(dictionary));
  if (is_font && subtype_name == "/CIDFontType2") findings.cid_fonts.push_back(dictionary);

  if (dictionary.hasKey("/JS")) Refuse(TPdfWriterStatus::kActions, "JavaScript");
  // /S is not reserved for actions; transparency groups and structure elements use it too. Hence
  // the comparison with the list of forbidden names instead of a refusal of the key.
  if (QPDFObjectHandle action = dictionary.getKey("/S"); action.isName()) {
    for (std::string_view forbidden : kForbiddenActions) {
      if (action.getName() == forbidden) Refuse(TPdfWriterStatus::kActions, std::string(forbidden.substr(1)));
    }
  }
  if (dictionary.hasKey("/AA")) Refuse(TPdfWriterStatus::kActions, "AA");
  if (type.isNameAndEquals("/Catalog")) {
    if (dictionary.getKey("/Names").isDictionary() && dictionary.getKey("/Names").hasKey("/JavaScript")) {
      Refuse(TPdfWriterStatus::kActions, "JavaScript");
    }
  }

  // Applies to images and graphics states alike. /None in a graphics state switches a mask off, so
  // it is no transparency.
  if (QPDFObjectHandle mask = dictionary.getKey("/SMask"); !mask.isNull() && !mask.isNameAndEquals("/None")) {
    Refuse(TPdfWriterStatus::kTransparency, "SMask");
  }
  if (IsTransparentValue(dictionary, "/CA") || IsTransparentValue(dictionary, "/ca")) {
    Refuse(TPdfWriterStatus::kTransparency, "CA");
  }
  // An array lists blend modes by preference, and just its first entry is judged; an empty array
  // is refused.
  if (QPDFObjectHandle blend = dictionary.getKey("/BM"); !blend.isNull()) {
    const bool normal = blend.isNameAndEquals("/Normal") || blend.isNameAndEquals("/Compatible") ||
                        (blend.isArray() && blend.getArrayNItems() > 0 &&
                         (blend.getArrayItem(0).isNameAndEquals("/Normal") ||
                          blend.getArrayItem(0).isNameAndEquals("/Compatible")));
    if (!normal) Refuse(TPdfWriterStatus::kTransparency, "BM");
  }
  if (QPDFObjectHandle group = dictionary.getKey("/Group");
      group.isDictionary() && group.getKey("/S").isNameAndEquals("/Transparency")) {
    // A page's group can be dropped later because soft masks, alpha below 1 and other blend modes
    // are refused here. On anything but a page, such as a form, the group is refused outright.
    if (!dictionary.isPageObject()) Refuse(TPdfWriterStatus::kTransparency, "Group");
    findings.page_groups.push_back(dictionary);
  }
}

// Every dictionary reachable from the trailer, each indirect object once.
TFindings InspectEverything(QPDF& pdf) {
  TFindings findings;
  std::set<QPDFObjGen> seen;
  std::vector<QPDFObjectHandle> pending{pdf.getTrailer()};
  while (!pending.empty()) {
    QPDFObjectHandle object = pending.back();
    pending.pop_back();
    // Cycles in a PDF run through indirect objects, so this test is also what makes the walk end.
    // Direct objects have no number of their own and are visited wherever they occur.
    if (object.isIndirect() && !seen.insert(object.getObjGen()).second) continue;
    // Names are tested as values, wherever they stand: as a /ColorSpace entry or inside an array
    // such as [/Indexed /DeviceCMYK ...].
    if (object.isName() && object.getName() == "/DeviceCMYK") Refuse(TPdfWriterStatus::kDeviceColour, "DeviceCMYK");
    if (object.isArray()) {
      for (QPDFObjectHandle item : object.aitems()) pending.push_back(item);
      continue;
    }
    QPDFObjectHandle dictionary = object.isStream() ? object.getDict() : object;
    if (!dictionary.isDictionary()) continue;
    InspectDictionary(dictionary, findings);
    // Keeps the stream itself, not its dictionary, because its content is parsed later.
    if (object.isStream() && dictionary.getKey("/Subtype").isNameAndEquals("/Form")) findings.forms.push_back(object);
    for (auto& [key, value] : dictionary.ditems()) {
      // Parent links lead back to what is visited anyway. The device colour space an ICC
      // profile names for readers without colour management is no colour the page uses.
      if (key == "/Parent" || key == "/P" || key == "/Alternate") continue;
      pending.push_back(value);
    }
  }
  return findings;
}

// Needs the forms that InspectEverything collected, since parsing a page's content does not
// descend into the forms it draws.
void RefuseDeviceColourInContents(QPDF& pdf, const TFindings& findings) {
  TDeviceColourFinder finder;
  for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
    page.parseContents(&finder);
    if (finder.found) Refuse(TPdfWriterStatus::kDeviceColour, "Seite");
  }
  for (QPDFObjectHandle form : findings.forms) {
    if (!form.isStream()) continue;
    form.parseAsContents(&finder);
    if (finder.found) Refuse(TPdfWriterStatus::kDeviceColour, "Form");
  }
}

// Files the visible PDF embeds: an invoice among them is refused, any other kept as an
// associated file, which PDF/A-3 wants with its MIME type and date.
std::vector<QPDFObjectHandle> KeptEmbeddedFiles(QPDF& pdf, std::string_view own_name) {
  std::vector<QPDFObjectHandle> kept;
  QPDFEmbeddedFileDocumentHelper files(pdf);
  for (auto& [key, spec] : files.getEmbeddedFiles()) {
    // The key in the document's table of embedded files stands in for a missing file name, so a
    // message always has the best name there is.
    const std::string name = spec->getFilename().empty() ? key : spec->getFilename();
    const std::string lower = Lower(name);
    // Compared without regard to case, so "Factur-X.XML" is a conflict as well. Entries of
    // kInvoiceFileNames must be in lower case, because just the file's name is lowered for them.
    // The own name is tested too, as it need not be on that list.
    if (lower == Lower(own_name) ||
        std::any_of(std::begin(kInvoiceFileNames), std::end(kInvoiceFileNames),
                    [&](std::string_view invoice) { return lower == invoice; })) {
      Refuse(TPdfWriterStatus::kEmbeddedConflict, name);
    }
    QPDFObjectHandle stream = spec->getEmbeddedFileStream();
    if (!stream.isStream()) Refuse(TPdfWriterStatus::kEmbeddedIncomplete, name);
    QPDFEFStreamObjectHelper file(stream);
    if (file.getSubtype().empty() || file.getModDate().empty()) Refuse(TPdfWriterStatus::kEmbeddedIncomplete, name);
    QPDFObjectHandle dictionary = spec->getObjectHandle();
    // A relationship the document already states is kept; /Unspecified claims nothing about a file
    // whose purpose is unknown.
    if (!dictionary.hasKey("/AFRelationship")) dictionary.replaceKey("/AFRelationship", QPDFObjectHandle::newName("/Unspecified"));
    kept.push_back(dictionary);
  }
  return kept;
}

struct TFreeTypeDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct TFaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// The number of glyphs of an embedded TrueType program.
long GlyphCount(const std::string& program) {
  FT_Library raw_library = nullptr;
  if (FT_Init_FreeType(&raw_library) != 0) return 0;
  std::unique_ptr<FT_LibraryRec_, TFreeTypeDeleter> library(raw_library);
  FT_Face raw_face = nullptr;
  // FreeType reads from the caller's bytes without copying them, so `program` must outlive the
  // face, as it does here.
  if (FT_New_Memory_Face(library.get(), reinterpret_cast<const FT_Byte*>(program.data()),
                         static_cast<FT_Long>(program.size()), 0, &raw_face) != 0) {
    return 0;
  }
  // Declared after the library and so destroyed before it; a face must not be released once its
  // library is gone.
  std::unique_ptr<FT_FaceRec_, TFaceDeleter> face(raw_face);
  return face->num_glyphs;
}

// The renderer's CID fonts are subsets whose glyphs are numbered from 0 by their CIDs: the
// set of CIDs they hold is every glyph of the program.
void AddGlyphSets(QPDF& pdf, const std::vector<QPDFObjectHandle>& cid_fonts) {
  for (QPDFObjectHandle font : cid_fonts) {
    QPDFObjectHandle descriptor = font.getKey("/FontDescriptor");
    QPDFObjectHandle program = descriptor.getKey("/FontFile2");
    if (!program.isStream() || descriptor.hasKey("/CIDSet")) continue;
    // Decodes the stream's filters, because FreeType needs the plain font program and not its
    // compressed form.
    const std::shared_ptr<Buffer> data = program.getStreamData(qpdf_dl_all);
    const long glyphs = GlyphCount(std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
    if (glyphs <= 0) continue;
    // One bit per glyph, rounded up to whole bytes: 10 glyphs take 2 bytes.
    std::string bits(static_cast<std::size_t>((glyphs + 7) / 8), '\0');
    for (long cid = 0; cid < glyphs; ++cid) {
      // The highest bit of a byte stands for its lowest CID. CID 9 sets 0x40 in the second byte,
      // and 10 glyphs give FF C0 in all.
      bits[static_cast<std::size_t>(cid / 8)] = static_cast<char>(bits[static_cast<std::size_t>(cid / 8)] | (0x80 >> (cid % 8)));
    }
    descriptor.replaceKey("/CIDSet", QPDFObjectHandle::newStream(&pdf, bits));
  }
}

// Text of the document information, as UTF-8, or "".
std::string InfoText(QPDFObjectHandle info, const char* key) {
  if (!info.isDictionary()) return {};
  QPDFObjectHandle value = info.getKey(key);
  return value.isString() ? value.getUTF8Value() : std::string();
}

// In UTC, hence the offset of 0 at the end. The C structure counts years from 1900 and months from
// 0, so both are shifted.
QUtil::QPDFTime Now() {
  const time_t now = time(nullptr);
  tm utc{};
  gmtime_r(&now, &utc);
  return QUtil::QPDFTime(utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, 0);
}

QPDFObjectHandle OutputIntent(QPDF& pdf, std::string_view icc_profile) {
  QPDFObjectHandle profile = QPDFObjectHandle::newStream(&pdf, std::string(icc_profile));
  // The number of colour components. It must match the profile, so the caller has to pass an RGB
  // one.
  profile.getDict().replaceKey("/N", QPDFObjectHandle::newInteger(3));
  QPDFObjectHandle intent = QPDFObjectHandle::newDictionary();
  intent.replaceKey("/Type", QPDFObjectHandle::newName("/OutputIntent"));
  // This name marks the output intent for every part of PDF/A, not just the first.
  intent.replaceKey("/S", QPDFObjectHandle::newName("/GTS_PDFA1"));
  intent.replaceKey("/OutputConditionIdentifier", QPDFObjectHandle::newString(std::string(kOutputCondition)));
  intent.replaceKey("/Info", QPDFObjectHandle::newString(std::string(kOutputCondition)));
  intent.replaceKey("/RegistryName", QPDFObjectHandle::newString("http://www.color.org"));
  intent.replaceKey("/DestOutputProfile", profile);
  return pdf.makeIndirectObject(intent);
}

QPDFObjectHandle InvoiceFile(QPDF& pdf, const TPdfAParts& parts, const std::string& date) {
  QPDFEFStreamObjectHelper stream = QPDFEFStreamObjectHelper::createEFStream(pdf, std::string(parts.xml));
  stream.setSubtype("text/xml").setModDate(date).setCreationDate(date);
  QPDFFileSpecObjectHelper spec =
      QPDFFileSpecObjectHelper::createFileSpec(pdf, std::string(parts.xml_name), stream);
  spec.setDescription("Rechnung (" + std::string(parts.level) + ")");
  QPDFObjectHandle dictionary = spec.getObjectHandle();
  // Says that the XML is another representation of what the pages show, not a supplement to them.
  dictionary.replaceKey("/AFRelationship", QPDFObjectHandle::newName("/Alternative"));
  // Enters the file in the document's table of embedded files, where readers list attachments. The
  // returned dictionary is for the catalog's /AF array, so both places lead to the same file.
  QPDFEmbeddedFileDocumentHelper(pdf).replaceEmbeddedFile(std::string(parts.xml_name), spec);
  return dictionary;
}

// Fills one set of properties and writes both the document information and the XMP packet from it,
// with one point in time, so that the two cannot contradict each other.
void SetMetadata(QPDF& pdf, const TPdfAParts& parts, TPagesFrom from, const QUtil::QPDFTime& now) {
  QPDFObjectHandle trailer = pdf.getTrailer();
  // Fetched before the trailer gets its new /Info below; the texts to keep are read from this one.
  QPDFObjectHandle old_info = trailer.getKey("/Info");
  TXmpProperties xmp;
  // A person's PDF keeps who made it and what it is about; the renderer's names only itself.
  if (from == TPagesFrom::kVisiblePdf) {
    xmp.author = InfoText(old_info, "/Author");
    xmp.subject = InfoText(old_info, "/Subject");
    xmp.keywords = InfoText(old_info, "/Keywords");
    xmp.creator = InfoText(old_info, "/Creator");
  }
  xmp.title = std::string(parts.title);
  xmp.producer = std::string(parts.producer);
  xmp.created = QUtil::qpdf_time_to_iso8601(now);
  xmp.modified = xmp.created;
  xmp.language = std::string(parts.language);
  xmp.invoice_file = std::string(parts.xml_name);
  xmp.level = std::string(parts.level);

  const std::string date = QUtil::qpdf_time_to_pdf_time(now);
  QPDFObjectHandle info = QPDFObjectHandle::newDictionary();
  info.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(xmp.title));
  info.replaceKey("/Producer", QPDFObjectHandle::newUnicodeString(xmp.producer));
  info.replaceKey("/CreationDate", QPDFObjectHandle::newString(date));
  info.replaceKey("/ModDate", QPDFObjectHandle::newString(date));
  const std::pair<const char*, const std::string*> kept[] = {
      {"/Author", &xmp.author}, {"/Subject", &xmp.subject}, {"/Keywords", &xmp.keywords}, {"/Creator", &xmp.creator}};
  for (const auto& [key, value] : kept) {
    // An empty property gets no entry at all.
    if (!value->empty()) info.replaceKey(key, QPDFObjectHandle::newUnicodeString(*value));
  }
  // Replaces the old dictionary as a whole, so entries of a person's PDF other than the four kept
  // ones end here.
  trailer.replaceKey("/Info", pdf.makeIndirectObject(info));

  QPDFObjectHandle metadata = QPDFObjectHandle::newStream(&pdf, XmpPacket(xmp));
  metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
  metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
  QPDFObjectHandle root = pdf.getRoot();
  // Takes the place of any XMP the document had; its old packet is not merged.
  root.replaceKey("/Metadata", metadata);
}

std::string Written(QPDF& pdf) {
  QPDFWriter writer(pdf);
  writer.setOutputMemory();
  // Raises an older version to 1.7, the one PDF/A-3 builds on, and leaves a newer one as it is.
  writer.setMinimumPDFVersion("1.7");
  // A cross-reference table and no object streams, which the PDF/A-1 checkers still read.
  writer.setObjectStreamMode(qpdf_o_disable);
  // The identifier is made of the content, so the same document gets the same one.
  writer.setDeterministicID(true);
  writer.setPreserveEncryption(false);
  // PDF/A wants a line end before every "endstream".
  writer.setNewlineBeforeEndstream(true);
  writer.write();
  Buffer* buffer = writer.getBuffer();
  return std::string(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
}

// qpdf keeps reading from `bytes` after this returns, so they must stay valid for as long as `pdf`
// is used.
void Load(QPDF& pdf, std::string_view bytes, TPagesFrom from) {
  pdf.setSuppressWarnings(true);
  try {
    pdf.processMemoryFile("visible.pdf", bytes.data(), bytes.size());
  } catch (const QPDFExc& error) {
    // The renderer's output is the writer's own work, so a failure there is passed on as it is and
    // not blamed on a visible PDF.
    if (from == TPagesFrom::kRenderer) throw;
    Refuse(error.getErrorCode() == qpdf_e_password ? TPdfWriterStatus::kVisibleLocked
                                                   : TPdfWriterStatus::kVisibleBroken,
           error.what());
  }
  // A document with an empty user password opens without an exception, yet it is encrypted and is
  // refused like one that asks for a password.
  if (pdf.isEncrypted()) Refuse(TPdfWriterStatus::kVisibleLocked, "");
}

}  // namespace

std::string MakePdfA3(std::string_view bytes, const TPdfAParts& parts, TPagesFrom from) {
  QPDF pdf;
  Load(pdf, bytes, from);
  TFindings findings;
  std::vector<QPDFObjectHandle> kept_files;
  try {
    findings = InspectEverything(pdf);
    RefuseDeviceColourInContents(pdf, findings);
    kept_files = KeptEmbeddedFiles(pdf, parts.xml_name);
  } catch (const TPdfWriteError&) {
    // Passed on first, so that the general handler below cannot turn a precise refusal into
    // kVisibleBroken.
    throw;
  } catch (const std::exception& error) {
    // qpdf fails on objects it cannot read, which a written file would hold as they are.
    if (from == TPagesFrom::kRenderer) throw;
    Refuse(TPdfWriterStatus::kVisibleBroken, error.what());
  }

  // The handles share their objects with `pdf`, so a change made through these copies is a change
  // to the document.
  for (QPDFObjectHandle page : findings.page_groups) page.removeKey("/Group");
  for (QPDFObjectHandle font : findings.cid_fonts) {
    // Identity is what a reader assumes without the entry, so glyphs do not change; PDF/A wants it
    // stated for embedded fonts.
    if (!font.hasKey("/CIDToGIDMap")) font.replaceKey("/CIDToGIDMap", QPDFObjectHandle::newName("/Identity"));
  }
  // Kept to the renderer's fonts, because a person's font need not number its glyphs without gaps
  // from 0, and the set would then be false.
  if (from == TPagesFrom::kRenderer) AddGlyphSets(pdf, findings.cid_fonts);

  // Taken once, so the attached file, the document information and the XMP packet carry the same
  // time.
  const QUtil::QPDFTime now = Now();
  QPDFObjectHandle root = pdf.getRoot();
  QPDFObjectHandle invoice = InvoiceFile(pdf, parts, QUtil::qpdf_time_to_pdf_time(now));
  QPDFObjectHandle associated = QPDFObjectHandle::newArray();
  associated.appendItem(invoice);
  for (QPDFObjectHandle file : kept_files) associated.appendItem(file);
  // Replaces an existing list. The invoice comes first, followed by the files of the visible PDF
  // that passed the checks.
  root.replaceKey("/AF", associated);
  QPDFObjectHandle intents = QPDFObjectHandle::newArray();
  intents.appendItem(OutputIntent(pdf, parts.icc_profile));
  root.replaceKey("/OutputIntents", intents);
  // A language the document already declares for its pages wins over the one in the request.
  if (!root.hasKey("/Lang")) root.replaceKey("/Lang", QPDFObjectHandle::newUnicodeString(std::string(parts.language)));
  SetMetadata(pdf, parts, from, now);
  return Written(pdf);
}

}  // namespace rechnung::platform
