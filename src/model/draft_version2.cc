/*
 * Converts the version 2 parts of a draft between JSON and the invoice's structures: lines with
 * their details, charges, attachments, further means of payment and notes. On reading, each object
 * gets its own member reader, and its faults and unknown member names are stored in the structure
 * made from it. Only a broken shape, such as too many elements or an element that is no object,
 * throws and ends the load. The writers mirror the readers key by key and leave out what is not
 * given, so an omitted member reads back as not given.
 */
#include "model/draft_version2.h"

#include <string>
#include <string_view>
#include <utility>

#include "errors.h"
#include "model/amount.h"
#include "model/catalogue.h"
#include "model/draft_members.h"

namespace rechnung::draft {
namespace {

// Draft file keys: renaming one breaks every saved draft.
constexpr std::string_view kLineMembers[] = {
    "description", "quantity", "price", "unit", "category", "vat", "price_quantity", "gross_price",
    "note", "item_id", "order_line", "period_start", "period_end", "charges",
    "line_id", "item_description", "buyer_item_id", "standard_id", "standard_id_scheme",
    "classifications", "attributes", "origin_country", "object_id", "object_id_scheme",
    "accounting_reference"};
// These tables must agree with the keys the readers ask for. A key that is read but not listed is
// reported as unknown, and a key that is listed but not read is dropped without a word. A new key
// therefore goes into the table, the reader and the writer.
constexpr std::string_view kClassificationMembers[] = {"code", "scheme", "version"};
constexpr std::string_view kAttributeMembers[] = {"name", "value"};
// A charge on a line has no category or rate of its own here, so "category" or "vat" in one ends
// up among its unknown members.
constexpr std::string_view kLineChargeMembers[] = {"kind", "amount", "percent", "base", "reason", "reason_code"};
constexpr std::string_view kDocumentChargeMembers[] = {"kind",   "amount",      "percent",  "base",
                                                       "reason", "reason_code", "category", "vat"};
constexpr std::string_view kAttachmentMembers[] = {"file", "mime", "description", "id", "uri"};
constexpr std::string_view kNoteMembers[] = {"text", "subject"};
// The limits are inclusive: 1000 charges pass, 1001 end the load. The limit holds for each array
// by itself, so each line may have that many charges and the document as many again.
constexpr std::size_t kMaxCharges = 1000;
constexpr std::size_t kMaxAttachments = 100;
constexpr std::size_t kMaxPaymentMeans = 100;
// The header fields' keys of a means of payment.
constexpr std::string_view kPaymentMeansMembers[] = {"payment_means", "iban", "account_name", "bic",
                                                     "mandate_reference", "creditor_id", "debited_iban",
                                                     "card_number", "card_holder"};
// Applies separately to the classifications and to the attributes of each line.
constexpr std::size_t kMaxItemEntries = 1000;
constexpr std::size_t kMaxNotes = 100;

// For the amount and the base of a charge; its percentage is read with the default options.
constexpr TAmountOptions kMoney = {.money = true};

// An element that is no object refuses the whole draft, while a bad member inside an object is
// only noted in the charge. Kind, amount and the rest are all optional here, so an empty object
// gives a charge with nothing set and no fault.
TAllowanceCharge ReadCharge(const platform::TJsonValue& object, bool document_level) {
  if (!object.IsObject()) throw TConversionError(std::string(catalogue::kInvalidDraftCharge));
  TMemberReader reader(object);
  TAllowanceCharge charge;
  charge.Kind = reader.OptionalText("kind");
  charge.Amount = reader.OptionalAmount("amount", kMoney);
  charge.Percent = reader.OptionalAmount("percent", {});
  charge.Base = reader.OptionalAmount("base", kMoney);
  charge.Reason = reader.OptionalText("reason");
  charge.ReasonCode = reader.OptionalText("reason_code");
  // The level decides both what is read and which table counts as known; the two must change
  // together, or a member that was read is also reported as unknown.
  if (document_level) {
    charge.Category = reader.OptionalText("category");
    charge.VatRate = reader.OptionalInteger("vat");
    charge.UnknownMembers = UnknownMembers(object, kDocumentChargeMembers);
  } else {
    charge.UnknownMembers = UnknownMembers(object, kLineChargeMembers);
  }
  // Must follow the last read, because taking the faults moves them out of the reader and a later
  // one would be lost with it. Repeated names come first in the list, since the reader notes them
  // when it is made.
  charge.ReadingFaults = reader.TakeFaults();
  return charge;
}

void WriteOptionalText(platform::TJsonWriter& writer, std::string_view key, std::string_view value) {
  // Leaving the key out loses nothing: OptionalText reads an absent member as the same empty
  // string.
  if (value.empty()) return;
  writer.Key(key);
  writer.String(value);
}

void WriteOptionalAmount(platform::TJsonWriter& writer, std::string_view key, const std::optional<Currency>& value) {
  // Tests whether there is a value, not whether it is zero, so an amount of 0 is written and only
  // a missing one is left out.
  if (!value) return;
  writer.Key(key);
  writer.String(FormatQuantity(*value));
}

// The elements of a line's array of objects, each read by `read`; no array is none.
template <typename T, typename Read>
std::vector<T> ReadObjects(const platform::TJsonValue* array, std::string_view too_many, std::string_view invalid,
                           Read read) {
  // T appears only in the result, so the caller has to name it; the type of the read function is
  // deduced.
  std::vector<T> objects;
  if (array == nullptr) return objects;
  // Checked before the first element is read, so an oversized array costs no conversion work.
  if (array->Elements().size() > kMaxItemEntries) throw TConversionError(std::string(too_many));
  for (const platform::TJsonValue& element : array->Elements()) {
    if (!element.IsObject()) throw TConversionError(std::string(invalid));
    objects.push_back(read(element));
  }
  return objects;
}

std::vector<TItemClassification> ReadClassifications(const platform::TJsonValue* array) {
  return ReadObjects<TItemClassification>(
      array, catalogue::kTooManyDraftClassifications, catalogue::kInvalidDraftClassification,
      [](const platform::TJsonValue& object) {
        // A reader for each element keeps the faults of one classification apart from those of the
        // next and from those of the line.
        TMemberReader reader(object);
        TItemClassification classification;
        classification.Code = reader.OptionalText("code");
        classification.Scheme = reader.OptionalText("scheme");
        classification.Version = reader.OptionalText("version");
        classification.UnknownMembers = UnknownMembers(object, kClassificationMembers);
        classification.ReadingFaults = reader.TakeFaults();
        return classification;
      });
}

std::vector<TItemAttribute> ReadAttributes(const platform::TJsonValue* array) {
  return ReadObjects<TItemAttribute>(array, catalogue::kTooManyDraftAttributes, catalogue::kInvalidDraftAttribute,
                                     [](const platform::TJsonValue& object) {
                                       TMemberReader reader(object);
                                       TItemAttribute attribute;
                                       attribute.Name = reader.OptionalText("name");
                                       attribute.Value = reader.OptionalText("value");
                                       attribute.UnknownMembers = UnknownMembers(object, kAttributeMembers);
                                       attribute.ReadingFaults = reader.TakeFaults();
                                       return attribute;
                                     });
}

// Writes its own key, unlike WriteCharges, whose caller writes the key first. With no entries
// neither key nor array appears. An entry whose texts are all empty is still written, as an empty
// object, so the number of entries survives a save.
void WriteClassifications(platform::TJsonWriter& writer, const std::vector<TItemClassification>& classifications) {
  if (classifications.empty()) return;
  writer.Key("classifications");
  writer.BeginArray();
  for (const TItemClassification& classification : classifications) {
    writer.BeginObject();
    WriteOptionalText(writer, "code", classification.Code);
    WriteOptionalText(writer, "scheme", classification.Scheme);
    WriteOptionalText(writer, "version", classification.Version);
    writer.End();
  }
  writer.End();
}

// Follows the same pattern as the classifications: the key belongs to this function, and an empty
// list leaves no trace.
void WriteAttributes(platform::TJsonWriter& writer, const std::vector<TItemAttribute>& attributes) {
  if (attributes.empty()) return;
  writer.Key("attributes");
  writer.BeginArray();
  for (const TItemAttribute& attribute : attributes) {
    writer.BeginObject();
    WriteOptionalText(writer, "name", attribute.Name);
    WriteOptionalText(writer, "value", attribute.Value);
    writer.End();
  }
  writer.End();
}

}  // namespace

std::vector<TAttachment> ReadAttachments(const platform::TJsonValue* array) {
  std::vector<TAttachment> attachments;
  // A null array means the member was absent or was no array. In the second case OptionalArray has
  // already noted the fault in the reader of the enclosing object, so nothing is reported here.
  if (array == nullptr) return attachments;
  if (array->Elements().size() > kMaxAttachments) {
    throw TConversionError(std::string(catalogue::kTooManyDraftAttachments));
  }
  for (const platform::TJsonValue& element : array->Elements()) {
    if (!element.IsObject()) throw TConversionError(std::string(catalogue::kInvalidDraftAttachment));
    // The reader refers to the element in the parsed document and lives for one turn of the loop;
    // the attachment keeps its own strings.
    TMemberReader reader(element);
    TAttachment attachment;
    attachment.File = reader.OptionalText("file");
    attachment.Mime = reader.OptionalText("mime");
    attachment.Description = reader.OptionalText("description");
    attachment.Id = reader.OptionalText("id");
    attachment.Uri = reader.OptionalText("uri");
    attachment.UnknownMembers = UnknownMembers(element, kAttachmentMembers);
    attachment.ReadingFaults = reader.TakeFaults();
    attachments.push_back(std::move(attachment));
  }
  return attachments;
}

// The caller must write the key just before, as this adds only the array. Unknown members and
// reading faults are not written, so they do not survive a save.
void WriteAttachments(platform::TJsonWriter& writer, const std::vector<TAttachment>& attachments) {
  writer.BeginArray();
  for (const TAttachment& attachment : attachments) {
    writer.BeginObject();
    WriteOptionalText(writer, "file", attachment.File);
    WriteOptionalText(writer, "mime", attachment.Mime);
    WriteOptionalText(writer, "description", attachment.Description);
    WriteOptionalText(writer, "id", attachment.Id);
    WriteOptionalText(writer, "uri", attachment.Uri);
    writer.End();
  }
  writer.End();
}

// The texts are taken as they stand; no IBAN, BIC or card number is checked for its form here.
// Each entry uses the key names of the header fields, so a key renamed there must be renamed here
// and in the writer too.
std::vector<TPaymentMeans> ReadPaymentMeans(const platform::TJsonValue* array) {
  std::vector<TPaymentMeans> all;
  if (array == nullptr) return all;
  if (array->Elements().size() > kMaxPaymentMeans) {
    throw TConversionError(std::string(catalogue::kTooManyDraftPaymentMeans));
  }
  for (const platform::TJsonValue& element : array->Elements()) {
    if (!element.IsObject()) throw TConversionError(std::string(catalogue::kInvalidDraftPaymentMeans));
    TMemberReader reader(element);
    TPaymentMeans means;
    means.Means = reader.OptionalText("payment_means");
    means.Iban = reader.OptionalText("iban");
    means.AccountName = reader.OptionalText("account_name");
    means.Bic = reader.OptionalText("bic");
    means.MandateReference = reader.OptionalText("mandate_reference");
    means.CreditorId = reader.OptionalText("creditor_id");
    means.DebitedIban = reader.OptionalText("debited_iban");
    means.CardNumber = reader.OptionalText("card_number");
    means.CardHolder = reader.OptionalText("card_holder");
    means.UnknownMembers = UnknownMembers(element, kPaymentMeansMembers);
    means.ReadingFaults = reader.TakeFaults();
    all.push_back(std::move(means));
  }
  return all;
}

// Keeps the order of the list, and writes an array even for an empty one; TInvoice::Save calls it
// only when there are entries.
void WritePaymentMeans(platform::TJsonWriter& writer, const std::vector<TPaymentMeans>& all) {
  writer.BeginArray();
  for (const TPaymentMeans& means : all) {
    writer.BeginObject();
    WriteOptionalText(writer, "payment_means", means.Means);
    WriteOptionalText(writer, "iban", means.Iban);
    WriteOptionalText(writer, "account_name", means.AccountName);
    WriteOptionalText(writer, "bic", means.Bic);
    WriteOptionalText(writer, "mandate_reference", means.MandateReference);
    WriteOptionalText(writer, "creditor_id", means.CreditorId);
    WriteOptionalText(writer, "debited_iban", means.DebitedIban);
    WriteOptionalText(writer, "card_number", means.CardNumber);
    WriteOptionalText(writer, "card_holder", means.CardHolder);
    writer.End();
  }
  writer.End();
}

std::vector<TNote> ReadNotes(const platform::TJsonValue* array) {
  std::vector<TNote> notes;
  if (array == nullptr) return notes;
  if (array->Elements().size() > kMaxNotes) throw TConversionError(std::string(catalogue::kTooManyDraftNotes));
  for (const platform::TJsonValue& element : array->Elements()) {
    if (!element.IsObject()) throw TConversionError(std::string(catalogue::kInvalidDraftNote));
    TMemberReader reader(element);
    TNote note;
    // A blank text reads as empty, but the note stays in the list: {"text": " "} gives one note
    // with an empty text and no fault, so later notes keep their positions.
    note.Text = reader.OptionalText("text");
    note.Subject = reader.OptionalText("subject");
    note.UnknownMembers = UnknownMembers(element, kNoteMembers);
    note.ReadingFaults = reader.TakeFaults();
    notes.push_back(std::move(note));
  }
  return notes;
}

// An empty subject leaves out its key, and a note with neither text nor subject becomes an empty
// object.
void WriteNotes(platform::TJsonWriter& writer, const std::vector<TNote>& notes) {
  writer.BeginArray();
  for (const TNote& note : notes) {
    writer.BeginObject();
    WriteOptionalText(writer, "text", note.Text);
    WriteOptionalText(writer, "subject", note.Subject);
    writer.End();
  }
  writer.End();
}

// Reads the six members every line must have, then the optional details. A missing or unreadable
// required member does not stop the reading: the line gets an empty text or 0 in its place and the
// fault is kept, so the other members can still be checked.
TInvoiceLine ReadLineVersion2(const platform::TJsonValue& object) {
  if (!object.IsObject()) throw TConversionError(std::string(catalogue::kInvalidDraftLine));
  TMemberReader reader(object);
  TInvoiceLine line;
  line.Description = reader.Text("description");
  // A return is a line with a negative quantity.
  line.Quantity = reader.Amount("quantity", {.minus_allowed = true}).value_or(0);
  // Without a value the price becomes 0, which looks like a real price of 0; the fault noted by
  // the reader is what marks the difference. Only the quantity sets minus_allowed.
  line.UnitPrice = reader.Amount("price", {}).value_or(0);
  line.UnitCode = reader.Text("unit");
  line.Category = reader.Text("category");
  line.VatRate = reader.Integer("vat");
  TLineDetails details;
  details.PriceQuantity = reader.OptionalAmount("price_quantity", {});
  details.GrossPrice = reader.OptionalAmount("gross_price", {});
  details.Note = reader.OptionalText("note");
  details.ItemId = reader.OptionalText("item_id");
  details.OrderLine = reader.OptionalText("order_line");
  details.PeriodStart = reader.OptionalText("period_start");
  details.PeriodEnd = reader.OptionalText("period_end");
  // Faults inside a charge stay with that charge. Only a "charges" member that is no array is
  // noted in the line's own reader, and then the line has no charges.
  details.Charges = ReadCharges(reader.OptionalArray("charges"), false);
  details.LineId = reader.OptionalText("line_id");
  details.ItemDescription = reader.OptionalText("item_description");
  details.BuyerItemId = reader.OptionalText("buyer_item_id");
  details.StandardId = reader.OptionalText("standard_id");
  details.StandardIdScheme = reader.OptionalText("standard_id_scheme");
  details.Classifications = ReadClassifications(reader.OptionalArray("classifications"));
  details.Attributes = ReadAttributes(reader.OptionalArray("attributes"));
  details.OriginCountry = reader.OptionalText("origin_country");
  details.ObjectId = reader.OptionalText("object_id");
  details.ObjectIdScheme = reader.OptionalText("object_id_scheme");
  details.AccountingReference = reader.OptionalText("accounting_reference");
  details.UnknownMembers = UnknownMembers(object, kLineMembers);
  // Comes after every read of the line, the required members included, so a fault in "quantity" is
  // stored in the details too, beside those of the optional members.
  details.ReadingFaults = reader.TakeFaults();
  // A line that uses none of them stays as small as a version 1 line.
  if (details != TLineDetails{}) line.MutableDetails() = std::move(details);
  return line;
}

// Shared by lines and document; the flag must be the same as in WriteCharges for the same list,
// since it selects the members that are read.
std::vector<TAllowanceCharge> ReadCharges(const platform::TJsonValue* array, bool document_level) {
  std::vector<TAllowanceCharge> charges;
  if (array == nullptr) return charges;
  if (array->Elements().size() > kMaxCharges) throw TConversionError(std::string(catalogue::kTooManyDraftCharges));
  for (const platform::TJsonValue& element : array->Elements()) charges.push_back(ReadCharge(element, document_level));
  return charges;
}

// Adds members to an object the caller has already opened and will close, after the six members
// common to both versions. It therefore neither begins nor ends an object itself, and must not
// write one of those six keys again.
void WriteLineVersion2(platform::TJsonWriter& writer, const TInvoiceLine& line) {
  const TLineDetails& details = line.Details();
  WriteOptionalAmount(writer, "price_quantity", details.PriceQuantity);
  WriteOptionalAmount(writer, "gross_price", details.GrossPrice);
  WriteOptionalText(writer, "note", details.Note);
  WriteOptionalText(writer, "item_id", details.ItemId);
  WriteOptionalText(writer, "order_line", details.OrderLine);
  WriteOptionalText(writer, "period_start", details.PeriodStart);
  WriteOptionalText(writer, "period_end", details.PeriodEnd);
  // The test guards the key as well as the array: a line without charges gets no "charges" member
  // at all, which reads back as an empty list.
  if (!details.Charges.empty()) {
    writer.Key("charges");
    WriteCharges(writer, details.Charges, false);
  }
  WriteOptionalText(writer, "line_id", details.LineId);
  WriteOptionalText(writer, "item_description", details.ItemDescription);
  WriteOptionalText(writer, "buyer_item_id", details.BuyerItemId);
  WriteOptionalText(writer, "standard_id", details.StandardId);
  WriteOptionalText(writer, "standard_id_scheme", details.StandardIdScheme);
  WriteClassifications(writer, details.Classifications);
  WriteAttributes(writer, details.Attributes);
  WriteOptionalText(writer, "origin_country", details.OriginCountry);
  WriteOptionalText(writer, "object_id", details.ObjectId);
  WriteOptionalText(writer, "object_id_scheme", details.ObjectIdScheme);
  WriteOptionalText(writer, "accounting_reference", details.AccountingReference);
}

void WriteCharges(platform::TJsonWriter& writer, const std::vector<TAllowanceCharge>& charges, bool document_level) {
  writer.BeginArray();
  for (const TAllowanceCharge& charge : charges) {
    writer.BeginObject();
    WriteOptionalText(writer, "kind", charge.Kind);
    WriteOptionalAmount(writer, "amount", charge.Amount);
    WriteOptionalAmount(writer, "percent", charge.Percent);
    WriteOptionalAmount(writer, "base", charge.Base);
    WriteOptionalText(writer, "reason", charge.Reason);
    WriteOptionalText(writer, "reason_code", charge.ReasonCode);
    // A category or rate set on a line's charge is not written; the line reader would list these
    // keys as unknown.
    if (document_level) {
      WriteOptionalText(writer, "category", charge.Category);
      // A rate of 0 is a stated rate and is written as "vat": 0, while no rate leaves the key out
      // and reads back as std::nullopt. It is a bare number, not a string like the amounts, the
      // same form a line's own rate has.
      if (charge.VatRate) {
        writer.Key("vat");
        writer.Literal(std::to_string(*charge.VatRate));
      }
    }
    writer.End();
  }
  writer.End();
}

}  // namespace rechnung::draft
