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
constexpr std::string_view kClassificationMembers[] = {"code", "scheme", "version"};
constexpr std::string_view kAttributeMembers[] = {"name", "value"};
constexpr std::string_view kLineChargeMembers[] = {"kind", "amount", "percent", "base", "reason", "reason_code"};
constexpr std::string_view kDocumentChargeMembers[] = {"kind",   "amount",      "percent",  "base",
                                                       "reason", "reason_code", "category", "vat"};
constexpr std::string_view kAttachmentMembers[] = {"file", "mime", "description", "id", "uri"};
constexpr std::size_t kMaxCharges = 1000;
constexpr std::size_t kMaxAttachments = 100;
constexpr std::size_t kMaxPaymentMeans = 100;
// The header fields' keys of a means of payment.
constexpr std::string_view kPaymentMeansMembers[] = {"payment_means", "iban", "account_name", "bic",
                                                     "mandate_reference", "creditor_id", "debited_iban",
                                                     "card_number", "card_holder"};
constexpr std::size_t kMaxItemEntries = 1000;

TAllowanceCharge ReadCharge(const platform::TJsonValue& object, bool document_level) {
  if (!object.IsObject()) throw TConversionError(std::string(catalogue::kInvalidDraftCharge));
  TAllowanceCharge charge;
  charge.Kind = OptionalText(object, "kind");
  charge.Amount = OptionalAmount(object, "amount");
  charge.Percent = OptionalAmount(object, "percent");
  charge.Base = OptionalAmount(object, "base");
  charge.Reason = OptionalText(object, "reason");
  charge.ReasonCode = OptionalText(object, "reason_code");
  if (document_level) {
    charge.Category = OptionalText(object, "category");
    charge.VatRate = OptionalInteger(object, "vat");
    charge.UnknownMembers = UnknownMembers(object, kDocumentChargeMembers);
  } else {
    charge.UnknownMembers = UnknownMembers(object, kLineChargeMembers);
  }
  return charge;
}

void WriteOptionalText(platform::TJsonWriter& writer, std::string_view key, std::string_view value) {
  if (value.empty()) return;
  writer.Key(key);
  writer.String(value);
}

void WriteOptionalAmount(platform::TJsonWriter& writer, std::string_view key, const std::optional<Currency>& value) {
  if (!value) return;
  writer.Key(key);
  writer.String(FormatQuantity(*value));
}

// The elements of a line's array of objects, each read by `read`; a missing array is none.
template <typename T, typename Read>
std::vector<T> ReadObjects(const platform::TJsonValue* array, std::string_view too_many, std::string_view invalid,
                           Read read) {
  std::vector<T> objects;
  if (array == nullptr) return objects;
  if (!array->IsArray()) throw TConversionError(std::string(catalogue::kWrongMemberKind));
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
        TItemClassification classification;
        classification.Code = OptionalText(object, "code");
        classification.Scheme = OptionalText(object, "scheme");
        classification.Version = OptionalText(object, "version");
        classification.UnknownMembers = UnknownMembers(object, kClassificationMembers);
        return classification;
      });
}

std::vector<TItemAttribute> ReadAttributes(const platform::TJsonValue* array) {
  return ReadObjects<TItemAttribute>(array, catalogue::kTooManyDraftAttributes, catalogue::kInvalidDraftAttribute,
                                     [](const platform::TJsonValue& object) {
                                       TItemAttribute attribute;
                                       attribute.Name = OptionalText(object, "name");
                                       attribute.Value = OptionalText(object, "value");
                                       attribute.UnknownMembers = UnknownMembers(object, kAttributeMembers);
                                       return attribute;
                                     });
}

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
  if (array == nullptr) return attachments;
  if (!array->IsArray()) throw TConversionError(std::string(catalogue::kWrongMemberKind));
  if (array->Elements().size() > kMaxAttachments) {
    throw TConversionError(std::string(catalogue::kTooManyDraftAttachments));
  }
  for (const platform::TJsonValue& element : array->Elements()) {
    if (!element.IsObject()) throw TConversionError(std::string(catalogue::kInvalidDraftAttachment));
    TAttachment attachment;
    attachment.File = OptionalText(element, "file");
    attachment.Mime = OptionalText(element, "mime");
    attachment.Description = OptionalText(element, "description");
    attachment.Id = OptionalText(element, "id");
    attachment.Uri = OptionalText(element, "uri");
    attachment.UnknownMembers = UnknownMembers(element, kAttachmentMembers);
    attachments.push_back(std::move(attachment));
  }
  return attachments;
}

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

std::vector<TPaymentMeans> ReadPaymentMeans(const platform::TJsonValue* array) {
  std::vector<TPaymentMeans> all;
  if (array == nullptr) return all;
  if (!array->IsArray()) throw TConversionError(std::string(catalogue::kWrongMemberKind));
  if (array->Elements().size() > kMaxPaymentMeans) {
    throw TConversionError(std::string(catalogue::kTooManyDraftPaymentMeans));
  }
  for (const platform::TJsonValue& element : array->Elements()) {
    if (!element.IsObject()) throw TConversionError(std::string(catalogue::kInvalidDraftPaymentMeans));
    TPaymentMeans means;
    means.Means = OptionalText(element, "payment_means");
    means.Iban = OptionalText(element, "iban");
    means.AccountName = OptionalText(element, "account_name");
    means.Bic = OptionalText(element, "bic");
    means.MandateReference = OptionalText(element, "mandate_reference");
    means.CreditorId = OptionalText(element, "creditor_id");
    means.DebitedIban = OptionalText(element, "debited_iban");
    means.CardNumber = OptionalText(element, "card_number");
    means.CardHolder = OptionalText(element, "card_holder");
    means.UnknownMembers = UnknownMembers(element, kPaymentMeansMembers);
    all.push_back(std::move(means));
  }
  return all;
}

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

void ReadLineVersion2(const platform::TJsonValue& object, TInvoiceLine& line) {
  TLineDetails details;
  details.PriceQuantity = OptionalAmount(object, "price_quantity");
  details.GrossPrice = OptionalAmount(object, "gross_price");
  details.Note = OptionalText(object, "note");
  details.ItemId = OptionalText(object, "item_id");
  details.OrderLine = OptionalText(object, "order_line");
  details.PeriodStart = OptionalText(object, "period_start");
  details.PeriodEnd = OptionalText(object, "period_end");
  details.Charges = ReadCharges(object.Find("charges"), false);
  details.LineId = OptionalText(object, "line_id");
  details.ItemDescription = OptionalText(object, "item_description");
  details.BuyerItemId = OptionalText(object, "buyer_item_id");
  details.StandardId = OptionalText(object, "standard_id");
  details.StandardIdScheme = OptionalText(object, "standard_id_scheme");
  details.Classifications = ReadClassifications(object.Find("classifications"));
  details.Attributes = ReadAttributes(object.Find("attributes"));
  details.OriginCountry = OptionalText(object, "origin_country");
  details.ObjectId = OptionalText(object, "object_id");
  details.ObjectIdScheme = OptionalText(object, "object_id_scheme");
  details.AccountingReference = OptionalText(object, "accounting_reference");
  details.UnknownMembers = UnknownMembers(object, kLineMembers);
  // A line that uses none of them stays as small as a version 1 line.
  if (details != TLineDetails{}) line.MutableDetails() = std::move(details);
}

std::vector<TAllowanceCharge> ReadCharges(const platform::TJsonValue* array, bool document_level) {
  std::vector<TAllowanceCharge> charges;
  if (array == nullptr) return charges;
  if (!array->IsArray()) throw TConversionError(std::string(catalogue::kWrongMemberKind));
  if (array->Elements().size() > kMaxCharges) throw TConversionError(std::string(catalogue::kTooManyDraftCharges));
  for (const platform::TJsonValue& element : array->Elements()) charges.push_back(ReadCharge(element, document_level));
  return charges;
}

void WriteLineVersion2(platform::TJsonWriter& writer, const TInvoiceLine& line) {
  const TLineDetails& details = line.Details();
  WriteOptionalAmount(writer, "price_quantity", details.PriceQuantity);
  WriteOptionalAmount(writer, "gross_price", details.GrossPrice);
  WriteOptionalText(writer, "note", details.Note);
  WriteOptionalText(writer, "item_id", details.ItemId);
  WriteOptionalText(writer, "order_line", details.OrderLine);
  WriteOptionalText(writer, "period_start", details.PeriodStart);
  WriteOptionalText(writer, "period_end", details.PeriodEnd);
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
    if (document_level) {
      WriteOptionalText(writer, "category", charge.Category);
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
