#ifndef QUITTOR_MODEL_INVOICE_H_
#define QUITTOR_MODEL_INVOICE_H_

// The invoice draft: open, ordered header fields addressed by lower-case keys, and the
// ordered invoice lines. Money is computed from the lines by Settle (settlement.h); the
// totals here are its shorthands.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/amount.h"
#include "model/format.h"
#include "model/messages.h"
#include "platform/name_value_list.h"

namespace rechnung {

// A member of a version 2 draft's object that could not be read as the draft format states,
// or that the object holds twice: it reads as not given, and the draft is refused while it
// has one (reading_faults.h).
struct TReadingFault {
  std::string Member;   // the key as written in the file
  std::string Message;  // German, after the object's prefix: "price: Zahl ohne Vorzeichen erwartet: -5"
  bool operator==(const TReadingFault&) const = default;
};

// A document-level or line-level allowance or charge (draft version 2). Amounts are as read
// from the draft; validation decides whether they make sense together.
struct TAllowanceCharge {
  std::string Kind;                 // "allowance" or "charge"
  std::optional<Currency> Amount;   // money, at most two decimals
  std::optional<Currency> Percent;  // of Base
  std::optional<Currency> Base;     // money, at most two decimals
  std::string Reason;
  std::string ReasonCode;  // UNTDID 5189 for allowances, 7161 for charges
  // Document level only.
  std::string Category;
  std::optional<std::int32_t> VatRate;
  // Members of the object that no reader knows, in file order.
  std::vector<std::string> UnknownMembers;
  std::vector<TReadingFault> ReadingFaults;

  bool IsCharge() const { return Kind == "charge"; }
  bool operator==(const TAllowanceCharge&) const = default;
};

// A document the invoice refers to or carries (draft version 2): a file below the draft's
// folder, embedded when the document is written, or an external address.
struct TAttachment {
  std::string File;  // relative to the draft's folder
  std::string Mime;
  std::string Description;
  std::string Id;
  std::string Uri;
  std::vector<std::string> UnknownMembers;
  std::vector<TReadingFault> ReadingFaults;
};

// A property of a line's item (BG-32): its name (BT-160) and value (BT-161).
struct TItemAttribute {
  std::string Name;
  std::string Value;
  std::vector<std::string> UnknownMembers;
  std::vector<TReadingFault> ReadingFaults;

  bool operator==(const TItemAttribute&) const = default;
};

// A class of a line's item (BT-158) in a classification scheme (UNTDID 7143, BT-158-1) and the
// scheme's version (BT-158-2).
struct TItemClassification {
  std::string Code;
  std::string Scheme;
  std::string Version;
  std::vector<std::string> UnknownMembers;
  std::vector<TReadingFault> ReadingFaults;

  bool operator==(const TItemClassification&) const = default;
};

// A means of payment with its data (BG-16 to BG-19) under the keys the header fields use for
// the first: an element of a version 2 draft's "more_payment_means".
struct TPaymentMeans {
  std::string Means;  // UNTDID 4461 (BT-81); "" names the first means' code
  std::string Iban;
  std::string AccountName;
  std::string Bic;
  std::string MandateReference;
  std::string CreditorId;
  std::string DebitedIban;
  std::string CardNumber;
  std::string CardHolder;
  std::vector<std::string> UnknownMembers;
  std::vector<TReadingFault> ReadingFaults;

  bool operator==(const TPaymentMeans&) const = default;
};

// An invoice note with its subject (draft version 2, BG-1); the field "note" is a further note
// without subject, stated before these.
struct TNote {
  std::string Text;     // BT-22
  std::string Subject;  // BT-21, UNTDID 4451
  std::vector<std::string> UnknownMembers;
  std::vector<TReadingFault> ReadingFaults;
};

// The data of an invoice line that only draft version 2 knows; empty or absent in a version 1
// draft.
struct TLineDetails {
  std::string LineId;  // the document's own line identifier (BT-126); the line's position when empty
  std::optional<Currency> PriceQuantity;  // the quantity UnitPrice is for (BT-149)
  std::optional<Currency> GrossPrice;     // price before the price discount (BT-148)
  std::string Note;                       // BT-127
  std::string ItemId;                     // the seller's item identifier (BT-155)
  std::string OrderLine;                  // line of the buyer's order (BT-132)
  std::string PeriodStart;                // BG-26, ISO dates
  std::string PeriodEnd;
  std::vector<TAllowanceCharge> Charges;  // BG-27, BG-28
  std::string ItemDescription;            // BT-154
  std::string BuyerItemId;                // the buyer's item identifier (BT-156)
  std::string StandardId;                 // a registered item identifier such as a GTIN (BT-157)
  std::string StandardIdScheme;           // its ISO 6523 ICD scheme (BT-157-1)
  std::vector<TItemClassification> Classifications;
  std::vector<TItemAttribute> Attributes;
  std::string OriginCountry;              // ISO 3166-1 alpha-2 (BT-159)
  std::string ObjectId;                   // the invoiced object (BT-128)
  std::string ObjectIdScheme;             // its UNTDID 1153 scheme (BT-128-1)
  std::string AccountingReference;        // the buyer's account for the line (BT-133)
  std::vector<std::string> UnknownMembers;
  // Also those of the members every line has (description ... vat).
  std::vector<TReadingFault> ReadingFaults;

  bool operator==(const TLineDetails&) const = default;
};

class TInvoiceLine {
 public:
  // Net amount in cents, rounded half up. Throws TRangeError unless 0 < Quantity <= 100000
  // and 0 <= UnitPrice <= 100000.
  Cents NetCents() const;

  // The version 2 data. A line that has none reads one shared empty instance, so reading
  // never allocates; MutableDetails allocates them on first use, and they stay until the
  // line goes, even when emptied again. A copied line owns a copy of them.
  const TLineDetails& Details() const;
  TLineDetails& MutableDetails();
  bool HasDetails() const { return details_.details != nullptr; }

  std::string Description;
  std::string UnitCode;  // UN/ECE Recommendation 20 code
  std::string Category;  // VAT category: "S" or "E"; from draft version 2 on also Z, AE, K, G, O
  Currency Quantity = 0;
  Currency UnitPrice = 0;
  std::int32_t VatRate = 0;  // whole percent

 private:
  // Copying copies the details, moving hands the pointer over; so the line's own copy and
  // move need no hand-written member list.
  struct TDetailsOwner {
    TDetailsOwner() = default;
    TDetailsOwner(const TDetailsOwner& other);
    TDetailsOwner& operator=(const TDetailsOwner& other);
    TDetailsOwner(TDetailsOwner&&) noexcept = default;
    TDetailsOwner& operator=(TDetailsOwner&&) noexcept = default;
    ~TDetailsOwner() = default;

    std::unique_ptr<TLineDetails> details;
  };

  // Tens of thousands of extracted lines carry no version 2 data: each holds a null pointer
  // in place of nearly six hundred bytes of empty members.
  TDetailsOwner details_;
};

// The line's identifier (BT-126): its own, or else its position, counted from 1.
std::string LineIdentifier(const TInvoiceLine& line, std::size_t position);

// Whether the unit code is one a first-version draft may hold; the second version takes any
// code of UN/ECE Recommendations 20 and 21.
bool IsVersion1UnitCode(std::string_view code);

// One VAT breakdown group.
struct TTaxTotal {
  std::string Category;
  std::int32_t Rate = 0;
  Cents Net = 0;
  Cents Tax = 0;
};

class TInvoice {
 public:
  // A new invoice holds currency "EUR", seller_country "DE" and buyer_country "DE".
  TInvoice();

  // Back to the state of a new invoice.
  void Clear();

  // Each settles the invoice afresh (Settle); a command settles once and reads the result.
  // One group per distinct (Category, VatRate), in order of first occurrence. Throws
  // TRangeError for a line out of range or a group net above 100000000000 cents.
  std::vector<TTaxTotal> Taxes() const;
  Cents NetCents() const;
  Cents TaxCents() const;
  Cents GrossCents() const;

  // Clears `errors`, then appends one German message per violated rule, in rule order.
  void Validate(TMessages& errors, TFormat format) const;

  // Writes the draft file (JSON, version 1, with byte-order mark), replacing it atomically.
  void Save(const std::string& file_name) const;
  // Replaces fields and lines with the file's, or throws and leaves the invoice unchanged.
  void Load(const std::string& file_name);
  // The draft in `text`, a draft file's text after its byte-order mark, read through a tree
  // of the whole document: every draft, every message Load gives. Load hands it the drafts
  // that ReadPlainDraft (plain_draft.h) leaves; the folder stays empty.
  static TInvoice ReadDocument(std::string_view text);

  // The value of the first field whose key matches without regard to case, or "".
  std::string_view GetValue(std::string_view key) const;
  // Trims the value (every character at or below U+0020 at both ends); an empty result
  // removes the key, otherwise the first matching entry is replaced in place or appended.
  void SetValue(std::string_view key, std::string_view value);

  // The draft file version the invoice was read from or will be written as: 1, or 2 for a
  // draft that uses the second version's data. A new invoice is version 1.
  std::int32_t Version() const { return version_; }
  void SetVersion(std::int32_t version) { version_ = version; }

  // Members of a version 2 draft's top level that no reader knows, in file order.
  const std::vector<std::string>& UnknownMembers() const { return unknown_members_; }

  // The reading faults of a version 2 draft's top level and header fields; those of its
  // lines, charges and attachments are theirs.
  const std::vector<TReadingFault>& ReadingFaults() const { return reading_faults_; }
  std::vector<TReadingFault>& ReadingFaults() { return reading_faults_; }

  // Document-level allowances and charges (draft version 2).
  const std::vector<TAllowanceCharge>& Charges() const { return charges_; }
  std::vector<TAllowanceCharge>& Charges() { return charges_; }

  const std::vector<TAttachment>& Attachments() const { return attachments_; }
  std::vector<TAttachment>& Attachments() { return attachments_; }

  // The means of payment beside the one the header fields name (draft version 2).
  const std::vector<TPaymentMeans>& MorePaymentMeans() const { return more_payment_means_; }
  std::vector<TPaymentMeans>& MorePaymentMeans() { return more_payment_means_; }
  const std::vector<TNote>& Notes() const { return notes_; }
  std::vector<TNote>& Notes() { return notes_; }

  // The folder of the draft file the invoice was loaded from ("" for one never loaded):
  // attachment files are read below it. Not part of the draft file.
  const std::string& Folder() const { return folder_; }
  void SetFolder(std::string folder) { folder_ = std::move(folder); }

  const platform::TNameValueList& Fields() const { return fields_; }
  const std::vector<TInvoiceLine>& Lines() const { return lines_; }
  std::vector<TInvoiceLine>& Lines() { return lines_; }

 private:
  platform::TNameValueList fields_;
  std::vector<TInvoiceLine> lines_;
  std::vector<TAllowanceCharge> charges_;
  std::vector<TAttachment> attachments_;
  std::vector<TPaymentMeans> more_payment_means_;
  std::vector<TNote> notes_;
  std::vector<std::string> unknown_members_;
  std::vector<TReadingFault> reading_faults_;
  std::int32_t version_ = 1;
  std::string folder_;
};

}  // namespace rechnung

#endif  // QUITTOR_MODEL_INVOICE_H_
