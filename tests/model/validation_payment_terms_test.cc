// The rules on a version 2 draft's further means of payment and on its third Skonto tier:
// each case changes one valid draft in one place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/invoice.h"
#include "model/validation.h"
#include "xml/test_drafts.h"

namespace rechnung {
namespace {

using Messages = std::vector<std::string>;

// A further means without a code goes by the code of the first one, as the cases with code 30 and
// with cash show, so the default is empty. An empty IBAN or name stands for a missing one.
TPaymentMeans Transfer(const char* iban, const char* account_name, const char* means = "") {
  TPaymentMeans transfer;
  transfer.Means = means;
  transfer.Iban = iban;
  transfer.AccountName = account_name;
  return transfer;
}

// The change gets the whole draft, since a case may have to alter the first means of payment
// before it adds a further one.
struct TCase {
  const char* name;
  std::function<void(TInvoice&)> change;
  Messages messages;
};

// Expects the same messages in all three formats. Each run starts from a draft of its own, so no
// case sees the accounts that an earlier one added.
void CheckCases(const std::vector<TCase>& cases) {
  for (TFormat format : {TFormat::kXRechnung, TFormat::kZugferd, TFormat::kXRechnungUbl}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.name);
      TInvoice draft = MinimalXRechnungDraft();
      draft.SetVersion(2);
      c.change(draft);
      // Validate has to drop this entry, or even the accepted cases would fail.
      Messages errors = {"left over"};
      draft.Validate(errors, format);
      EXPECT_EQ(c.messages, errors);
    }
  }
}

TEST(ValidateMorePaymentMeans, FurtherAccountsOfTheFirstOnesKindPass) {
  CheckCases({
      {"two further accounts, one of them abroad with a BIC",
       [](TInvoice& draft) {
         // Blanks within the IBAN are accepted; the cases below write the same account without
         // them.
         draft.MorePaymentMeans().push_back(Transfer("DE75 5121 0800 1245 1261 99", "Zweitkonto"));
         // A foreign account passes with an IBAN of its own country. A stated code passes if it is
         // the first means' code, here 58.
         draft.MorePaymentMeans().push_back(Transfer("AT611904300234573201", "Konto Wien", "58"));
         draft.MorePaymentMeans().back().Bic = "BKAUATWW";
       },
       {}},
      {"further transfers beside a credit transfer of code 30",
       [](TInvoice& draft) {
         // The added transfer states no code and so follows the first means to 30. A further means
         // that states 30 beside the unchanged first one is refused in the next test.
         draft.SetValue("payment_means", "30");
         draft.MorePaymentMeans().push_back(Transfer("DE75512108001245126199", "Zweitkonto"));
       },
       {}},
      {"cash twice", [](TInvoice& draft) {
         // Cash needs no account, so the first means' account is cleared and the added entry may
         // stay wholly empty. Beside a transfer, the same empty entry is refused for its missing
         // IBAN.
         draft.SetValue("payment_means", "10");
         draft.SetValue("iban", "");
         draft.SetValue("account_name", "");
         draft.MorePaymentMeans().emplace_back();
       },
       {}},
  });
}

// The messages count the further means alone: the first entry of MorePaymentMeans is "Weitere
// Zahlungsart 1", although it is the second means of the invoice.
TEST(ValidateMorePaymentMeans, EachCheckedAsTheFirstIs) {
  CheckCases({
      {"a transfer without its account",
       [](TInvoice& draft) { draft.MorePaymentMeans().emplace_back(); },
       {"Weitere Zahlungsart 1: Gültige deutsche IBAN erforderlich (Prüfziffer)."}},
      {"wrong check digits at home and abroad, and a short BIC",
       [](TInvoice& draft) {
         // The accepted IBAN ends in 199 and this one in 198, so its check digits no longer fit.
         // The wording depends on the country: a DE number, like a missing one, is answered with
         // the demand for a German IBAN, an AT number with that for an IBAN in general.
         draft.MorePaymentMeans().push_back(Transfer("DE75512108001245126198", "Zweitkonto"));
         draft.MorePaymentMeans().push_back(Transfer("AT611904300234573202", "Konto Wien"));
         draft.MorePaymentMeans().back().Bic = "BKAU";
       },
       {"Weitere Zahlungsart 1: Gültige deutsche IBAN erforderlich (Prüfziffer).",
        "Weitere Zahlungsart 2: Gültige IBAN erforderlich (Prüfziffer).",
        "Weitere Zahlungsart 2: bic: BIC mit 8 oder 11 Zeichen erforderlich."}},
      {"a code of its own that the first does not have",
       [](TInvoice& draft) { draft.MorePaymentMeans().push_back(Transfer("DE75512108001245126199", "Zweit", "30")); },
       {"Weitere Zahlungsart 1: Zahlungsart (payment_means) der ersten verwenden: eine Rechnung nennt eine "
        "Zahlungsart, auch mit mehreren Konten."}},
      {"an unknown code", [](TInvoice& draft) { draft.MorePaymentMeans().push_back(Transfer("", "", "99")); },
       {"Weitere Zahlungsart 1: Zahlungsart (payment_means): Code aus UNTDID 4461 verwenden (z. B. 58 "
        "SEPA-Überweisung, 59 SEPA-Lastschrift)."}},
      {"a second direct debit",
       [](TInvoice& draft) {
         // Makes the first means a complete direct debit without a payee's account, so that it
         // draws no message itself. Only the first element spells out its pair type: the type of
         // the list is deduced from it, which bare braces do not allow.
         for (const auto& [key, value] : {std::pair<const char*, const char*>{"payment_means", "59"}, {"iban", ""},
                                          {"account_name", ""}, {"mandate_reference", "M-1"},
                                          {"creditor_id", "DE98ZZZ09999999999"},
                                          {"debited_iban", "DE02120300000000202051"}}) {
           draft.SetValue(key, value);
         }
         // This debit has its mandate and account and leaves its code to the first one. What
         // remains to refuse is that it is a second debit.
         TPaymentMeans debit;
         debit.MandateReference = "M-2";
         debit.DebitedIban = "DE75512108001245126199";
         draft.MorePaymentMeans().push_back(debit);
       },
       {"Weitere Zahlungsart 1: Lastschrift (59) und Karte (48, 54, 55) nur einmal je Rechnung."}},
      {"card and mandate data and a whole card number beside a transfer",
       [](TInvoice& draft) {
         // The account itself is valid, so the three messages come from the added data. The card
         // number draws two of them, one for belonging to another means and one for its length.
         // ZUGFeRD refuses such data here too, although it accepts them beside the first means of
         // payment.
         TPaymentMeans transfer = Transfer("DE75512108001245126199", "Zweit");
         transfer.CardNumber = "4111111111111111";
         transfer.MandateReference = "M-1";
         draft.MorePaymentMeans().push_back(transfer);
       },
       {"Weitere Zahlungsart 1: mandate_reference: gehört zu einer anderen Zahlungsart als der gewählten "
        "(payment_means).",
        "Weitere Zahlungsart 1: card_number: gehört zu einer anderen Zahlungsart als der gewählten (payment_means).",
        "Weitere Zahlungsart 1: Kartennummer (card_number): nur die letzten 4 bis 6 Ziffern angeben, nie die ganze "
        "Nummer."}},
      // An account, beside any means, needs its IBAN.
      {"an account holder beside cash",
       [](TInvoice& draft) {
         // With the first means reduced to bare cash, the message can come from the added entry
         // alone: a name without an IBAN already counts as an account.
         draft.SetValue("payment_means", "10");
         draft.SetValue("iban", "");
         draft.SetValue("account_name", "");
         draft.MorePaymentMeans().push_back(Transfer("", "Zweit"));
       },
       {"Weitere Zahlungsart 1: Gültige deutsche IBAN erforderlich (Prüfziffer)."}},
      {"unknown members and control characters",
       [](TInvoice& draft) {
         // The control character is reported after the unknown member, although it is set first:
         // the order of messages follows the checks, not the changes.
         draft.MorePaymentMeans().push_back(Transfer("DE75512108001245126199", "Zweit\x01"));
         draft.MorePaymentMeans().back().UnknownMembers = {"konto", "x_eigen"};
       },
       {"Weitere Zahlungsart 1: Unbekanntes Feld: konto (eigene Felder beginnen mit x_).",
        "Weitere Zahlungsart 1: Nicht erlaubtes XML-Steuerzeichen."}},
  });
}

TEST(ValidateSkonto, AThirdTierAsTheOthers) {
  // Returns a change that keeps its own copy of the fields. The capture must be by value, because
  // the parameter is gone by the time CheckCases runs the change.
  const auto set = [](std::vector<std::pair<const char*, const char*>> fields) {
    return [fields](TInvoice& draft) {
      for (const auto& [key, value] : fields) draft.SetValue(key, value);
    };
  };
  // A tier needs the one before it, and both of its parts. Days run from 1 to 999 and a percentage
  // stays below 100, so 0 and 100 are the nearest values outside and each gets its own message. A
  // tier with a part missing is named by its prefix, here skonto3.
  CheckCases({
      {"three tiers", set({{"skonto_days", "7"}, {"skonto_percent", "3"}, {"skonto2_days", "14"},
                           {"skonto2_percent", "2"}, {"skonto3_days", "21"}, {"skonto3_percent", "1"}}),
       {}},
      {"a third tier without the second",
       set({{"skonto_days", "7"}, {"skonto_percent", "3"}, {"skonto3_days", "21"}, {"skonto3_percent", "1"}}),
       {"Dritte Skontostufe (skonto3_days, skonto3_percent) ohne die zweite."}},
      {"a third tier's days alone, and its percent of 100",
       set({{"skonto_days", "7"}, {"skonto_percent", "3"}, {"skonto2_days", "14"}, {"skonto2_percent", "2"},
            {"skonto3_days", "0"}, {"skonto3_percent", "100"}}),
       {"skonto3_days: Anzahl Tage als ganze Zahl von 1 bis 999 erforderlich.",
        "skonto3_percent: Prozentsatz von 0 bis unter 100 mit höchstens zwei Nachkommastellen erforderlich."}},
      {"a third tier's days without percent",
       set({{"skonto_days", "7"}, {"skonto_percent", "3"}, {"skonto2_days", "14"}, {"skonto2_percent", "2"},
            {"skonto3_days", "21"}}),
       {"skonto3: Tage (days) und Prozentsatz (percent) gehören zusammen."}},
  });
}

}  // namespace
}  // namespace rechnung
