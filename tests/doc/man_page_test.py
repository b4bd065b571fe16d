"""The manual page renders without warnings under groff and mandoc, and its lists of hits
and diagnostics hold exactly the messages that the program writes: every message met in a
set of runs is listed character for character, and every listed message is met.

Usage: man_page_test.py MAN_PAGE QUITTOR EXAMPLES_DIR
"""

import json
import os
import re
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # no caches in the source tree, however this is started
from doc_support import BOM, QuittorRunner, changed, read_json

MAN_PAGE, BINARY, EXAMPLES = (None,) * 3

# Listed messages that no run here can provoke: a file that opens but cannot be read, and a
# PDF reader that runs out of time or memory, ends without a result or is not there.
NOT_PROVOKED = {
    # A page line whose numbers no draft holds, on a PDF that embeds an invoice.
    "Sichtbare Rechnung nicht verglichen: message",
    'Cannot read file "path". reason',
    "PDF braucht zum Lesen mehr als 30 s und wird nicht gelesen: file",
    "PDF-Leseprogramm ist abgebrochen (beschädigtes PDF oder mehr als 1 GiB Speicher nötig): file",
    "PDF-Leseprogramm hat kein gültiges Ergebnis geliefert: file",
    "PDF-Leseprogramm quittor-pdf nicht gefunden: places",
    # The PDF writer without its font, or beyond its limits, or not there.
    "Schrift der Rechnungsseite nicht gefunden (Paket fonts-dejavu-core): file",
    "PDF-Schreibprogramm hat kein gültiges Ergebnis geliefert.",
    "PDF-Schreibprogramm ist abgebrochen (mehr als 2 GiB Speicher nötig).",
    "PDF-Schreibprogramm braucht mehr als 60 s und wurde beendet.",
    "PDF würde größer als 256 MiB und wird nicht geschrieben.",
    "PDF-Schreibprogramm quittor-pdf-writer nicht gefunden: places",
}

# Variable parts of a message, replaced by the placeholder words the page uses for them, in
# this order: the line, charge and attachment prefixes first, then the keys after them.
PLACEHOLDERS = [
    (r"^Position \d+, Abschlag/Zuschlag \d+: ", "Position n, Abschlag/Zuschlag m: "),
    (r"^Position \d+, (Klassifikation|Merkmal) \d+: ", r"Position n, \1 m: "),
    # A further means of payment's messages are those of the first, but for two of its own.
    (r"^Weitere Zahlungsart \d+: (?!Zahlungsart \(payment_means\) der ersten|Lastschrift \(59\)).*$",
     "Weitere Zahlungsart n: message"),
    (r"^Weitere Zahlungsart \d+: ", "Weitere Zahlungsart n: "),
    (r"^Abschlag/Zuschlag \d+: ", "Abschlag/Zuschlag n: "),
    (r"^Position \d+: ", "Position n: "),
    (r"^Anlage \d+: ", "Anlage n: "),
    (r"^Bemerkung \d+: ", "Bemerkung n: "),
    (r"^(?:seller|buyer): ", "party: "),
    (r"^(?:seller|buyer)_(endpoint_scheme|endpoint|id_scheme): ", r"party_\1: "),
    (r"^payment_means \d+: ", "payment_means code: "),
    (r"^(?:seller_legal_id|payee_id|payee_legal_id|delivery_location_id|object_id)_scheme: "
     r"(?=Schema der Kennung|Schema ohne)", "key: "),
    (r"^(?:date|delivery_date|due_date|preceding_date|period_start|period_end|tax_point_date): "
     r"(?=gültiges Datum)",
     "key: "),
    (r"^Position n: (?:period_start|period_end): (?=gültiges Datum)", "Position n: key: "),
    (r"^(?:seller_country|buyer_country|taxrep_country|delivery_country): (?=Ländercode)", "key: "),
    (r"^(?:currency|tax_currency): (?=Währungscode)", "key: "),
    (r"^(?:seller_vat|buyer_vat|taxrep_vat): (?=USt-IdNr\. (?:muss mit|in der Form))", "key: "),
    (r"^(key: USt-IdNr\. in der Form ).*( erforderlich\.)$", r"\1form\2"),
    (r"^(?:prepaid|rounding|tax_in_tax_currency|skonto_base): (?=Geldbetrag)", "key: "),
    (r"^(?:skonto_days|skonto2_days|skonto3_days): (?=Anzahl Tage)", "key: "),
    (r"^[a-z_]+: (?=gehört zu einer anderen Zahlungsart)", "key: "),
    (r"^(?:skonto_percent|skonto2_percent|skonto3_percent): (?=Prozentsatz von 0)", "key: "),
    (r"^(Anlage n: (?:Datei muss im Ordner des Entwurfs liegen \([^)]*\)|Datei nicht gefunden|"
     r"keine gewöhnliche Datei|Datei größer als 10 MB|Datei ist leer): ).*$", r"\1file"),
    (r"^(Anlage n: Dateiname schon bei einer anderen Anlage: ).*$", r"\1name"),
    (r"^(Anlage n: Datei nicht lesbar: ).* \([^()]*\)$", r"\1file (reason)"),
    (r"^(Position n, Abschlag/Zuschlag m: |Abschlag/Zuschlag n: )(?:amount|base): (?=Geldbetrag)",
     r"\1key: "),
    (r"^exemption_code_(?:e|ae|k|g|o): (?=Code der VATEX)", "exemption_code_x: "),
    (r"^Kategorie (?:E|AE|K|G|O): Befreiungsgrund \(exemption_reason_(e|ae|k|g|o)\) "
     r"oder Befreiungscode \(exemption_code_\1\) fehlt\.$",
     "Kategorie X: Befreiungsgrund (exemption_reason_x) oder Befreiungscode (exemption_code_x) "
     "fehlt."),
    (r"^(Position n|Abschlag/Zuschlag n): Kategorie (?:Z|E|AE|K|G|O): (?=Steuersatz 0 % verwenden\.$)",
     r"\1: Kategorie X: "),
    (r"Unbekanntes Feld: .* \(eigene Felder beginnen mit x_\)\.$",
     "Unbekanntes Feld: key (eigene Felder beginnen mit x_)."),
    (r"^Value '[^']*' not found$", "Value 'member' not found"),
    (r"^Could not convert value of '[^']*' to", "Could not convert value of 'member' to"),
    (r"^(Zahl ohne Tausendertrennzeichen erwartet \(maximal 4 Nachkommastellen\): ).*$", r"\1text"),
    (r"^(Ungültige Zahl: ).*$", r"\1text"),
    (r"^Vergleichsbetrag: .*$", "Vergleichsbetrag: message"),
    # What a version 2 draft holds that cannot be read: the member after its object's prefix.
    (r"^[^:]+: doppelt angegeben \(auch als .*\)\.$", "key: doppelt angegeben (auch als spelling)."),
    (r"^Position n: (?:description|quantity|price|unit|category|vat) fehlt\.$", "Position n: member fehlt."),
    (r"^(?:fields|lines) fehlt\.$", "member fehlt."),
    (r"^(?:Position n, (?:Abschlag/Zuschlag|Klassifikation|Merkmal) m: |Abschlag/Zuschlag n: |Position n: |"
     r"Anlage n: )?[A-Za-z_][A-Za-z0-9_]*: "
     r"(?=doppelt angegeben\.$|Text erwartet\.$|Zahl erwartet\.$|ganze Zahl erwartet|JSON-Array erwartet\.$|"
     r"Zahl ohne |Zahl mit höchstens |Ungültige Zahl: )", "where member: "),
    (r"^(where member: (?:Zahl ohne Vorzeichen erwartet|Zahl ohne Pluszeichen erwartet|"
     r"Zahl ohne Einheit oder Währung erwartet|Zahl mit höchstens 4 Nachkommastellen erwartet|"
     r"Zahl mit höchstens 9 Stellen vor dem Komma erwartet|"
     r"Zahl ohne Tausendertrennzeichen erwartet(?: \(maximal 4 Nachkommastellen\))?|Ungültige Zahl|"
     r"ganze Zahl erwartet): ).*$", r"\1text"),
    (r"^[a-z_]+ = .* \[Texttreffer; ungeprüft\]$", "key = value [Texttreffer; ungeprüft]"),
    (r"^[a-z_]+ = .* \[Layouttreffer; ungeprüft\]$", "key = value [Layouttreffer; ungeprüft]"),
    (r"^type: Treffer \d+ \([^)]*\) ist eine Dokumentart", "type: Treffer code (word) ist eine Dokumentart"),
    (r"^(?:seller|buyer)_(name|street|city): Treffer (?=ist (?:eine Zeile mit|ein Satz|die Kopfzeile|eine Webadresse|keine Straße|kein Ortsname))",
     "party_field: Treffer "),
    (r"^(?!type: |party_field: )[a-z_]+: Treffer ", "key: Treffer "),
    (r"^Entwurfsversion 2: der Text nennt, was nur sie hält: .*\.$", "Entwurfsversion 2: der Text nennt, was nur sie hält: keys."),
    (r"^charges\[\d+\] = .* \[Layouttreffer; ungeprüft\]$", "charges[n] = kind amount reason [Layouttreffer; ungeprüft]"),
    (r"^[a-z_]+: widersprüchliche Treffer", "key: widersprüchliche Treffer"),
    (r"^Position erkannt: .* \[ungeprüft\]$", "Position erkannt: description [ungeprüft]"),
    (r"^Position erkannt: .* \[Layouttreffer; ungeprüft\]$",
     "Position erkannt: description [Layouttreffer; ungeprüft]"),
    (r"^Position nicht übernommen, [^:]*: .*$", "Position nicht übernommen, reason: row"),
    (r"^Positionsbeträge widersprüchlich: .*$", "Positionsbeträge widersprüchlich: line"),
    (r'^Cannot (open|read|create|write) file ".*"\. .*$', r'Cannot \1 file "path". reason'),
    (r'^"[^"]*" und "[^"]*" sind dieselbe Datei\.$', '"path" und "path" sind dieselbe Datei.'),
    (r"^(PDF[ -][^:]*: ).*$", r"\1file"),
    # A visible PDF refused by pdf: what in it, then its path.
    (r"^(Sichtbares PDF kann nicht PDF/A-3 werden, .*): [^:]*$", r"\1: file"),
    (r"(es bettet die Schrift ).*( nicht ein: file)$", r"\1font\2"),
    (r"(es nutzt Transparenz \()[^)]*(\): file)$", r"\1where\2"),
    (r"(die PDF/A verbietet \()[^)]*(\): file)$", r"\1action\2"),
    (r"(eine Rechnung als Anhang \().*(\): file)$", r"\1name\2"),
    (r"(sein Anhang ).*( nennt keinen MIME-Typ oder kein Datum: file)$", r"\1name\2"),
    (r"(CMYK-Farben ohne Farbprofil \()[^)]*(\): file)$", r"\1where\2"),
    (r'^".*": Feldname mit "=" nicht erlaubt\.$', '"name": Feldname mit "=" nicht erlaubt.'),
    # Hits and messages of a received XML invoice.
    (r"^[a-z_0-9]+ = .* \[aus XML\]$", "key = value [aus XML]"),
    (r"^Syntax: [^,]*, Profil \(BT-24\): .*$", "Syntax: syntax, Profil (BT-24): profile"),
    (r"^Syntax: [^,]*$", "Syntax: syntax"),
    (r"^Position n: .* = .* x .*, .* % .*\[aus XML\]$",
     "Position n: description = quantity unit x price, category rate % [aus XML]"),
    (r"^charges\[\d+\] = .* \[aus XML\]$", "charges[n] = kind amount [aus XML]"),
    (r"^attachments\[\d+\] = .* \[aus XML\]$", "attachments[n] = reference [aus XML]"),
    (r"^more_payment_means\[\d+\] = .* \[aus XML\]$", "more_payment_means[n] = means [aus XML]"),
    (r"^notes\[\d+\] = .* \[aus XML\]$", "notes[n] = note [aus XML]"),
    (r"^Anlage gespeichert als [^ ]* \(Name im XML: .*\)$", "Anlage gespeichert als name (Name im XML: name)"),
    (r"^Anlage gespeichert als [^ ]*$", "Anlage gespeichert als name"),
    (r"^Nicht übernommen: \d+ weitere Angaben", "Nicht übernommen: n weitere Angaben"),
    (r"^Nicht übernommen: .* = .*$", "Nicht übernommen: term = value"),
    (r"^Position \d+ nicht übernommen: ", "Position n nicht übernommen: "),
    (r"^(?:Position n: )?(?:Abschlag|Zuschlag) .* (nicht übernommen: der Entwurf hält)", r"kind amount \1"),
    (r"^[a-z_0-9-]+: widersprüchliche Angaben im XML, nicht übernommen: .*$",
     "key: widersprüchliche Angaben im XML, nicht übernommen: values"),
    (r"^Summe weicht ab: .*: im XML, nicht in den Positionen des Entwurfs$",
     "Summe weicht ab: group: im XML, nicht in den Positionen des Entwurfs"),
    (r"^Summe weicht ab: .*: berechnet, nicht im XML$", "Summe weicht ab: group: berechnet, nicht im XML"),
    (r"^Summe weicht ab: .* im XML .*, berechnet .*$", "Summe weicht ab: term im XML amount, berechnet amount"),
    (r"^Summen nicht berechenbar: .*$", "Summen nicht berechenbar: message"),
    (r"^Sichtbare Rechnung nicht verglichen: .*$", "Sichtbare Rechnung nicht verglichen: message"),
    (r"^Eingebettete XML-Rechnung \(.*\): .*$", "Eingebettete XML-Rechnung (name): message"),
    (r"^PDF mit eingebetteter XML-Rechnung: .*$", "PDF mit eingebetteter XML-Rechnung: name"),
    (r"^Sichtbare Rechnung weicht ab: [a-z_0-9]+: Seite .*, XML .*$",
     "Sichtbare Rechnung weicht ab: key: Seite value, XML value"),
    (r"^XML-Datei nicht lesbar: .*$", "XML-Datei nicht lesbar: reason"),
    (r"^(XML-Datei ist keine unterstützte Rechnung .*; Wurzelelement: ).*$", r"\1element"),
    (r"^(XML-Rechnung: (?:keine Zahl|zu viele Nachkommastellen|Zahl zu groß|kein Datum) in )[^ ]* \(Zeile \d+\): .*$",
     r"\1element (Zeile n): text"),
    (r"^(XML-Rechnung: Anlage nicht lesbar \(kein Base64\) in )[^ ]* \(Zeile \d+\)$", r"\1element (Zeile n)"),
]


def placeholder_form(message):
    for pattern, replacement in PLACEHOLDERS:
        message = re.sub(pattern, replacement, message)
    return message


def render(*extra):
    """The page as plain text, one paragraph per line, without hyphenation."""
    result = subprocess.run(["groff", "-man", "-Tutf8", "-P-cbou", *extra, MAN_PAGE],
                            capture_output=True, check=True)
    return result.stdout.decode("utf-8"), result.stderr.decode("utf-8")


def listed_messages():
    """The tags of the hits and diagnostics sections: a line at the tag indent that is
    followed directly by another line (its text, or a second tag)."""
    text, _ = render("-rLL=3000n")
    sections = re.split(r"^(?=\S)", text, flags=re.MULTILINE)
    messages = set()
    for section in sections:
        if not section.startswith(("HITS FILE\n", "DIAGNOSTICS\n")):
            continue
        lines = section.split("\n")
        for current, following in zip(lines, lines[1:]):
            if re.match(r"^ {7}\S", current) and following.strip():
                messages.add(current.strip())
    return messages


def draft_cases(sample):
    """(draft name, draft document, command, format): each breaks some rule."""
    def fields(**values):
        def change(d):
            for key, value in values.items():
                if value is None:
                    d["fields"].pop(key, None)
                else:
                    d["fields"][key] = value
        return change

    def line(**values):
        return lambda d: d["lines"][0].update(values)

    def lines(*updates):
        return lambda d: d.update(lines=[dict(d["lines"][0], **u) for u in updates])

    bare = {"version": 1, "fields": {"currency": "", "seller_country": ""}, "lines": []}
    return [
        ("not-an-object", [], "totals", "zugferd"),
        ("version", changed(sample, lambda d: d.update(version=3)), "totals", "zugferd"),
        ("too-many", changed(sample, lines(*[{}] * 1001)), "totals", "zugferd"),
        ("bad-line", changed(sample, lambda d: d.update(lines=[5])), "totals", "zugferd"),
        ("no-vat", changed(sample, lambda d: d["lines"][0].pop("vat")), "totals", "zugferd"),
        ("fields-array", changed(sample, lambda d: d.update(fields=[])), "totals", "zugferd"),
        ("key-equals", changed(sample, fields(**{"a=b": "1"})), "totals", "zugferd"),
        ("text-object", changed(sample, line(description={})), "totals", "zugferd"),
        ("vat-fraction", changed(sample, line(vat=19.5)), "totals", "zugferd"),
        ("amount-form", changed(sample, line(quantity="1.234,5")), "totals", "zugferd"),
        ("quantity-zero", changed(sample, line(quantity="0")), "totals", "zugferd"),
        ("group-limit", changed(sample, line(quantity="100000", price="100000")),
         "totals", "zugferd"),
        ("tax-range", changed(sample, line(quantity="100000", price="10000", vat=2147483647)),
         "totals", "zugferd"),
        ("bare", bare, "check", "xrechnung"),
        ("due-before-date", changed(sample, fields(due_date="2026-11-29")), "check", "zugferd"),
        ("vat-id-form", changed(sample, fields(seller_vat="de276452187")), "check", "zugferd"),
        ("tax-number-only", changed(sample, fields(seller_vat=None, seller_tax="12/345/67890")),
         "xml", "zugferd"),
        ("line-rules", changed(sample, lambda d: (
            fields(note="a\u001fb")(d),
            lines({"description": " ", "unit": "kg"}, {"category": "s"},
                  {"category": "E", "vat": 0}, {"quantity": "0"},
                  {"description": "x\u0001y"})(d))), "check", "zugferd"),
        ("gross-mismatch", changed(sample, fields(expected_gross="1.00")), "check", "zugferd"),
        ("gross-form", changed(sample, fields(expected_gross="1.000,00")), "check", "zugferd"),
        ("total-too-large", changed(sample, lines(
            {"quantity": "100000", "price": "6000", "vat": 19},
            {"quantity": "100000", "price": "6000", "vat": 7})), "xml", "zugferd"),
        ("amount-separator", changed(sample, line(quantity="5\u2028")), "totals", "zugferd"),
    ] + version2_cases(sample, fields, line, lines)


def version2_cases(sample, fields, line, lines):
    """The sample as a version 2 draft, broken in many places at once."""
    def v2(*changes):
        def change(d):
            d["version"] = 2
            for c in changes:
                c(d)
        return changed(sample, change)

    def charges(*items):
        return lambda d: d.update(charges=list(items))

    def charged(item, **document_members):
        return dict(item, **document_members)

    # Each breaks some rule of an allowance or charge, wherever it stands.
    broken_charges = [
        {"kind": "Rabatt", "amount": "1.005", "reason": "Treue"},
        {"kind": "allowance", "percent": "3"},
        {"kind": "charge", "base": "100.001", "reason_code": "95"},
        {"kind": "allowance", "reason": "Treue"},
        {"kind": "allowance", "amount": "5", "percent": "10", "base": "100", "reason_code": "ZZZ"},
        {"kind": "charge", "amount": "5", "reason": "a\u0001b", "rabatt": "x", "x_eigen": 1},
    ]
    fine = {"kind": "allowance", "amount": "1", "reason": "Treue"}
    return [
        ("v2-document", v2(fields(
            type="384", preceding_date="2026-02-30", period_start="2026-11-30",
            period_end="2026-11-01", buyer_country="Deutschland", currency="EURO",
            buyer_vat="XY1", delivery_country="Germany", prepaid="1.234,5", rounding="0.005",
            tax_in_tax_currency="5\u2028", buyer_plz="37073", x_kunde="4711")),
         "check", "zugferd"),
        ("v2-type-currency", v2(fields(type="999", currency="USD")), "check", "zugferd"),
        ("v2-type-xrechnung", v2(fields(type="387")), "check", "xrechnung"),
        ("v2-tax-currency", v2(fields(tax_currency="EUR")), "check", "zugferd"),
        ("v2-tax-currency-code", v2(fields(tax_currency="EUX", tax_in_tax_currency="10")),
         "check", "zugferd"),
        ("v2-foreign-seller", v2(
            fields(seller_country="AT", seller_zip=None, seller_vat="AT1"), line(vat=0),
            charges(charged(fine, category="S", vat=0))), "check", "xrechnung"),
        ("v2-lines", v2(
            fields(type="381", preceding_number="RE-1", period_start="2026-11-01",
                   period_end="2026-11-30", exemption_reason_z="Nullsatz"),
            lines({"unit": "kg", "category": "X"}, {"vat": 16}, {"category": "Z", "vat": 7},
                  {"quantity": "-1"}, {"price_quantity": "0"}, {"gross_price": "1"},
                  {"period_start": "2026-02-30"},
                  {"period_start": "2026-11-20", "period_end": "2026-11-10"},
                  {"period_start": "2026-10-01"}, {"quantity": "0"},
                  {"note": "a\u0001b", "Rabatt": "5", "x_eigen": "1"})), "check", "zugferd"),
        ("v2-line-charges", v2(line(charges=broken_charges)), "check", "zugferd"),
        ("v2-document-charges", v2(
            fields(exemption_code_k="VATEX-XX"),
            charges(*[charged(c, category="S", vat=19) for c in broken_charges],
                    fine, charged(fine, category="S"), charged(fine, category="Q", vat=0),
                    charged(fine, category="S", vat=16), charged(fine, category="K", vat=7),
                    charged(fine, category="O", vat=0))), "check", "zugferd"),
        ("v2-categories", v2(
            fields(seller_vat=None, seller_tax="12/345/67890", seller_id="L-1"),
            lines(*[{"category": c, "vat": 0} for c in ("K", "G", "AE", "E")])),
         "check", "zugferd"),
        ("v2-delivery", v2(fields(delivery_name="Lager Nord", delivery_street="Lagerweg 1")), "check", "xrechnung"),
        ("v2-delivery-postcode", v2(fields(delivery_country="DE", delivery_zip="123")),
         "check", "zugferd"),
        ("v2-tax-sign", v2(fields(currency="USD", tax_currency="EUR", tax_in_tax_currency="-10")),
         "check", "zugferd"),
        ("v2-charge-no-object", v2(charges(5)), "totals", "zugferd"),
        ("v2-too-many-charges", v2(charges(*[fine] * 1001)), "totals", "zugferd"),
        ("v2-price-quantity", v2(line(price_quantity="0")), "totals", "zugferd"),
        ("v2-quantity-zero", v2(line(quantity="0")), "totals", "zugferd"),
        ("v2-line-net", v2(line(quantity="999999999.9999", price="92233720.3686")), "totals", "zugferd"),
        ("v2-line-net-check", v2(line(quantity="999999999.9999", price="92233720.3686")), "check", "zugferd"),
        ("v2-charge-without-amount", v2(charges({"kind": "allowance", "category": "S", "vat": 19})),
         "totals", "zugferd"),
        ("v2-prepaid-cents", v2(fields(prepaid="0.001")), "totals", "zugferd"),
        ("v2-unreadable", v2(
            fields(IBAN="DE02120300000000202051", x_eigen="1"),
            lines({"price": "-54.50"}, {"quantity": "+2"}, {"quantity": "22.5 Std"},
                  {"price": "1.23456"}, {"price": "1234567890"}, {"quantity": "1e2"},
                  {"price": {}}, {"vat": {}}, {"vat": 19.5}),
            lambda d: (d["lines"][0].pop("quantity"), d["lines"].append(
                {"description": "Ohne Preis", "quantity": "1"}))),
         "check", "zugferd"),
        ("v2-member-twice", with_member_twice(v2()), "check", "zugferd"),
        ("v2-no-lines", v2(lambda d: d.pop("lines")), "totals", "zugferd"),
        ("v2-fields-array", v2(lambda d: d.update(fields=[])), "totals", "zugferd"),
        ("v2-xrechnung-keys", v2(fields(buyer_reference=None, contact_name=None, contact_phone=None,
                                        contact_email="kontakt")), "check", "xrechnung"),
        ("v2-tax-number-only", v2(fields(seller_vat=None, seller_tax="12/345/67890")), "check", "zugferd"),
    ] + (version2_party_payment_cases(v2, fields) + attachment_cases(v2) +
         version2_terms_cases(v2, fields, line, lines) + header_term_cases(v2, fields))


def version2_terms_cases(v2, fields, line, lines):
    """A line's own identifier and item terms, further means of payment and the third Skonto
    tier, each broken."""
    def more_means(*items):
        return lambda d: d.update(more_payment_means=list(items))

    return [
        ("v2-line-terms", v2(lines(
            {"line_id": "2", "standard_id": "4000001123452", "origin_country": "Österreich",
             "object_id": "O-1", "object_id_scheme": "XYZ",
             "classifications": [{"scheme": "IB"}, {"code": "1"}, {"code": "1", "scheme": "ib", "rang": 1},
                                 {"code": "a\u0001", "scheme": "HS"}],
             "attributes": [{"name": "Farbe"}, {"value": "rot"}, {"name": "a\u0001", "value": "b", "wert": 1}]},
            {"standard_id_scheme": "GTIN", "object_id_scheme": "ABZ"})), "check", "zugferd"),
        ("v2-classification-no-object", v2(line(classifications=[5])), "totals", "zugferd"),
        ("v2-too-many-classifications", v2(line(classifications=[{}] * 1001)), "totals", "zugferd"),
        ("v2-attribute-no-object", v2(line(attributes=["Farbe"])), "totals", "zugferd"),
        ("v2-too-many-attributes", v2(line(attributes=[{}] * 1001)), "totals", "zugferd"),
        ("v2-more-payment-means", v2(more_means(
            {"payment_means": "30", "iban": "DE75512108001245126199", "account_name": "Zweitkonto"},
            {"iban": "DE00", "konto": 1})), "check", "zugferd"),
        ("v2-more-direct-debit", v2(
            fields(payment_means="59", iban=None, account_name=None, mandate_reference="M-1",
                   creditor_id="DE98ZZZ09999999999", debited_iban="DE02120300000000202051"),
            more_means({"mandate_reference": "M-2"})), "check", "zugferd"),
        ("v2-payment-means-no-object", v2(more_means("58")), "totals", "zugferd"),
        ("v2-too-many-payment-means", v2(more_means(*[{}] * 101)), "totals", "zugferd"),
        ("v2-skonto-third", v2(fields(skonto_days="7", skonto_percent="3", skonto3_days="1000",
                                      skonto3_percent="2")), "check", "zugferd"),
        ("v2-skonto-third-days", v2(fields(skonto_days="7", skonto_percent="3", skonto2_days="14",
                                           skonto2_percent="2", skonto3_days="21")), "check", "zugferd"),
    ]


def with_member_twice(document):
    """The draft as text with its first line's description given twice, which no dict can hold."""
    text = json.dumps(document, ensure_ascii=False, indent=2)
    return text.replace('"description": ', '"description": "Zweimal", "description": ', 1)


def version2_party_payment_cases(v2, fields):
    """Electronic addresses, identifier schemes, tax representative, payee, every means of
    payment and the Skonto, each broken."""
    return [
        ("v2-endpoints", v2(fields(
            seller_endpoint="rechnung", seller_endpoint_scheme="ZZ", seller_id_scheme="99999",
            buyer_endpoint="keine-adresse", buyer_endpoint_scheme="EM", buyer_id_scheme="0088",
            buyer_legal_id_scheme="HRB")),
         "check", "xrechnung"),
        ("v2-representative", v2(fields(
            buyer_endpoint_scheme="0204", buyer_email=None, taxrep_street="Ring 1",
            taxrep_country="Österreich", payee_id="F-1")), "check", "xrechnung"),
        ("v2-payee-is-seller", v2(lambda d: d["fields"].update(payee_name=d["fields"]["seller_name"])),
         "check", "zugferd"),
        ("v2-means", v2(fields(payment_means="99")), "check", "zugferd"),
        ("v2-transfer-abroad", v2(fields(
            payment_means="30", iban="AT00 1904 3002 3457 3201", bic="cobadeff",
            taxrep_name="Steuerberatung Nord", taxrep_country="AT", taxrep_vat="ATU1234567")),
         "check", "zugferd"),
        ("v2-direct-debit", v2(fields(payment_means="59", creditor_id="DE00ZZZ1", debited_iban="DE00")),
         "check", "xrechnung"),
        ("v2-card", v2(fields(payment_means="54", card_number="4111 1111 1111 1111", iban=None,
                              account_name=None)), "check", "zugferd"),
        ("v2-other-means", v2(fields(mandate_reference="M-1", card_holder="E. Muster")), "check", "xrechnung"),
        ("v2-no-due-date", v2(fields(due_date=None)), "check", "zugferd"),
        ("v2-supply-without-date", v2(
            fields(delivery_date=None, buyer_vat="FR12345678901", delivery_country="FR"),
            lambda d: d["lines"][0].update(category="K", vat=0)), "check", "zugferd"),
        ("v2-skonto", v2(fields(skonto_days="0", skonto2_percent="100", skonto_base="1.005",
                                payment_terms="Zahlbar sofort.\n  #SKONTO#")), "check", "zugferd"),
        ("v2-skonto-second", v2(fields(skonto_percent="1.234", skonto2_days="1000",
                                       skonto_base="1.000,5")), "check", "zugferd"),
        ("v2-skonto-base", v2(fields(skonto_days="14", skonto_percent="2", skonto_base="5\u2028")),
         "check", "zugferd"),
    ]


def header_term_cases(v2, fields):
    """The VAT point, the schemes of identifiers and the notes, each broken."""
    def notes(*items):
        return lambda d: d.update(notes=list(items))

    return [
        ("v2-header-terms", v2(
            fields(tax_point_date="2026-02-30", tax_point_code="5", seller_legal_id="HRB 1",
                   seller_legal_id_scheme="99999", payee_id_scheme="0088", delivery_location_id_scheme="0088",
                   object_id_scheme="abz"),
            notes({"text": "", "subject": "XYZ", "seite": 1}, {"text": "a\u0001b"})), "check", "zugferd"),
        ("v2-note-no-object", v2(notes("AGB")), "totals", "zugferd"),
        ("v2-too-many-notes", v2(notes(*[{"text": "AGB"}] * 101)), "totals", "zugferd"),
    ]


# The files the attachment cases name, in the runner's folder beside the drafts: a small
# PDF, a folder, a link to the PDF, one file above the limit of 10 MB and two files at it,
# which make more than 20 MB together with the PDF. The large ones are sparse.
def write_attachment_files(runner):
    runner.write_bytes("anlage.pdf", b"%PDF-1.4 Stundenzettel")
    runner.write_bytes("leer.pdf", b"")
    os.mkdir(runner.path("ordner"))
    runner.write_bytes("ordner/anlage.pdf", b"%PDF-1.4 Aufmass")
    os.symlink("anlage.pdf", runner.path("verweis.pdf"))
    for name, size in (("gross.pdf", 10 * 1024 * 1024 + 1), ("voll1.pdf", 10 * 1024 * 1024),
                       ("voll2.pdf", 10 * 1024 * 1024)):
        with open(runner.path(name), "wb") as f:
            f.truncate(size)


def attachment_cases(v2):
    def attach(*items, **top):
        return lambda d: d.update(attachments=list(items), **top)

    def pdf(file, **members):
        return dict({"file": file, "mime": "application/pdf"}, **members)

    # A step of 304 characters is longer than a file name may be: unreadable for anyone who
    # runs the test, root included.
    return [
        ("v2-attachments", v2(attach(
            {"file": "anlage.pdf", "uri": "https://beispiel.example/a"}, {},
            {"uri": "beispiel.example/lieferschein"},
            {"uri": "https://beispiel.example/b", "description": "Seite\u0001"},
            {"file": "anlage.pdf", "mime": "application/x-pdf"},
            pdf("../anlage.pdf"), pdf("/etc/hostname"), pdf("verweis.pdf"), pdf("fehlt.pdf"), pdf("leer.pdf"),
            pdf("ordner"), pdf("gross.pdf"), pdf("x" * 300 + ".pdf"), pdf("ordner/anlage.pdf"),
            pdf("anlage.pdf/seite1.pdf", seiten="2", x_seiten=2),
            Attachments=[], x_eigen={})), "check", "zugferd"),
        ("v2-attachments-size", v2(attach(pdf("voll1.pdf"), pdf("voll2.pdf"), pdf("ordner/anlage.pdf"))),
         "check", "zugferd"),
        ("v2-attachment-no-object", v2(attach(5)), "totals", "zugferd"),
        ("v2-too-many-attachments", v2(attach(*[{"uri": "https://beispiel.example/"}] * 101)),
         "totals", "zugferd"),
        ("v2-attachments-object", v2(lambda d: d.update(attachments={})), "totals", "zugferd"),
        ("v2-attachment-member", v2(attach({"file": {}})), "totals", "zugferd"),
    ]


# Texts for extract: each gives some of the hit lines.
EXTRACT_TEXTS = {
    "leer.txt": "",
    "widerspruch.txt": ("Rechnungsnummer R-1\nRechnungs-Nr. R-2\n"
                        "1 Beratung 2 Std 100,00 19 % 200,01 EUR\n"),
    # Labelled candidates that are no value, one reason each.
    "fragmente.txt": ("Kontoinhaberin: Lena Marquardt\nRechnungsnummer\nRechnungsdatum\n"
                      "Leitweg-ID: .\nSteuernummer 026 812 34567\nBestell-Nr: B6100, Lieferschein\n"
                      "Leistungsdatum\n05.03.2024\n06.03.2024\n"
                      "von Ihrem Konto mit IBAN DE75512108001245126199 eingezogen\n"
                      "Zahlungsavis bitte an: E-Mail: avis@beispiel.example\n"
                      "Belegdatum: 07.03.2024\nBelegdatum: 08.03.2024\n"),
    "spalten.txt": "                Bruttosumme\n  880,40\n",
    # Values that are of a wrong kind, one reason each, and what only a second-version draft holds.
    "beschriftung.txt": "Bankverbindung: Sparkasse Kassel\nMühlenweg 12\n34117 Kassel\n\nRechnung R-88\n",
    "spalten-zwei.txt": ("Rechnung R-1\nKontoinhaber: Petersen & Ahrens GbR     Finanzamt Kiel\n"
                         "Ansprechpartner: Jana Meier, Tel. -14\n\nTel. 0541 33819-0\n"),
    "satzwort.txt": "Bitte geben Sie bei Zahlung die Rechnungsnummer an.\n",
    "betraege.txt": "Muster GmbH\nzzgl. 19 % USt 38,00\n10115 Berlin\n\nRechnung R-1\n",
    "zahlung.txt": "Muster GmbH\nZahlbar innerhalb 14 Tagen 2\n10115 Berlin\n",
    "satz.txt": "Rechnung R-1\n\nKunde:\nVielen Dank für Ihren Auftrag.\nHauptstraße 5\n10115 Berlin\n",
    "kopfzeile.txt": "Rechnungsempfänger\nPos Bezeichnung Menge Einheit Preis\nHauptstraße 5\n10115 Berlin\n",
    "web.txt": "www.muster.de\nHauptstraße 5\n10115 Berlin\n\nRechnung R-1\n",
    "strasse.txt": "Verkäufer:\nMuster GmbH\nHauptstraße\n10115 Berlin\n",
    "ort.txt": "Verkäufer:\nMuster GmbH\nHauptstraße 5\n10115 Berlin@Mitte\n",
    "partei.txt": "Käufer:\nMuster AG\nWeg 2\n10115 Berlin\n\nUSt.-Id.-Nr. : DE299876543\n\n\nUSt-IdNr.: DE299876543\n",
    "zentrale.txt": "Rechnung R-1\nAnsprechpartner: Jana Meier\nDurchwahl: -14\n\nTel. 0541 33819-0\n",
    "briefkopf.txt": "Tel. 0541 33819-0\n\nRechnung R-1\nAnsprechpartner: Jana Meier\n",
    "reihe.txt": "Rechnung R-1\nRechnungsnummer:\nRechnungsdatum:\nLeitweg-ID:\n\nRE-1\n14.03.2025\n04011000-12345-67\n",
    "summe.txt": "Rechnung R-1\n\nSumme netto\nzzgl. 19 % USt\nGesamtbetrag\n\n200,00 EUR\n\n38,00 EUR\n\n240,00 EUR\n",
    "korrektur.txt": "Rechnungskorrektur\nKorrektur zu Rechnungsnummer R-4711\n",
    "leitweg.txt": "Rechnung R-1\nLeitweg-ID: Seite\nKäuferreferenz: B-4711\n",
    "gutschrift.txt": "Gutschrift Nr. 7\nBetrag 100,00\n",
    "baurechnung.txt": "  Rechnung (123) Nr. 181301674 vom 25.04.2018\n",
    "namen-satz.txt": "Kontoinhaber: Vielen Dank für Ihren Auftrag.\nAnsprechpartner: www.muster.de\n",
    "namen-betrag.txt": "Kontoinhaber: Summe netto 200,00\nAnsprechpartner: Pos Bezeichnung Menge Einheit Preis\n",
    "namen-zahlung.txt": "Kontoinhaber: Zahlbar innerhalb 14 Tagen\n",
    "rabatt.txt": ("Rechnung Nr. 7\nPos  Bezeichnung              Menge  Einheit   Einzelpreis      Gesamt   USt\n"
                  "1.   Druck Flyer A5            1000  Stk             0,20      200,00   19 %\n\n"
                  "                              Zwischensumme               200,00\n"
                  "                              abzgl. 3 % Rabatt            -6,00\n"
                  "                              Summe netto                 194,00\n"
                  "                              zzgl. 19 % USt               36,86\n"
                  "                              Gesamtbetrag                230,86\n"),
    # A table the layout pass reads: a line taken, one in a unit of the second version (so
    # the draft becomes one), one whose amounts do not add up.
    "tabelle.txt": ("Pos  Bezeichnung   Menge  Einheit  Einzelpreis  Gesamt  USt\n"
                    "1.   Beratung        2    Std.       100,00     200,00  19 %\n"
                    "2.   Fliesen        12    m²          40,00     480,00  19 %\n"
                    "3.   Fugen           3    Std.        50,00     151,00  19 %\n"),
}


ZUGFERD1_DOCUMENT = """<?xml version="1.0" encoding="UTF-8"?>
<rsm:CrossIndustryDocument xmlns:rsm="urn:ferd:CrossIndustryDocument:invoice:1p0" \
xmlns:ram="urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:12" \
xmlns:udt="urn:un:unece:uncefact:data:standard:UnqualifiedDataType:15">
<rsm:SpecifiedExchangedDocumentContext><ram:GuidelineSpecifiedDocumentContextParameter>\
<ram:ID>urn:ferd:CrossIndustryDocument:invoice:1p0:basic</ram:ID></ram:GuidelineSpecifiedDocumentContextParameter>\
</rsm:SpecifiedExchangedDocumentContext>
<rsm:HeaderExchangedDocument><ram:ID>2014-03</ram:ID><ram:TypeCode>380</ram:TypeCode></rsm:HeaderExchangedDocument>
<rsm:SpecifiedSupplyChainTradeTransaction>
<ram:ApplicableSupplyChainTradeSettlement><ram:InvoiceCurrencyCode>EUR</ram:InvoiceCurrencyCode>
<ram:SpecifiedLogisticsServiceCharge><ram:Description>Fracht</ram:Description>\
<ram:AppliedAmount currencyID="EUR">-5.00</ram:AppliedAmount></ram:SpecifiedLogisticsServiceCharge>
</ram:ApplicableSupplyChainTradeSettlement>
<ram:IncludedSupplyChainTradeLineItem><ram:AssociatedDocumentLineDocument><ram:IncludedNote>\
<ram:Content>Wir berechnen:</ram:Content></ram:IncludedNote></ram:AssociatedDocumentLineDocument>\
</ram:IncludedSupplyChainTradeLineItem>
<ram:IncludedSupplyChainTradeLineItem>\
<ram:SpecifiedSupplyChainTradeDelivery><ram:BilledQuantity unitCode="C62">2</ram:BilledQuantity>\
</ram:SpecifiedSupplyChainTradeDelivery><ram:SpecifiedSupplyChainTradeSettlement>\
<ram:SpecifiedTradeSettlementMonetarySummation><ram:LineTotalAmount currencyID="EUR">40.00</ram:LineTotalAmount>\
</ram:SpecifiedTradeSettlementMonetarySummation></ram:SpecifiedSupplyChainTradeSettlement>\
<ram:SpecifiedTradeProduct><ram:Name>Superdrachen</ram:Name></ram:SpecifiedTradeProduct>\
</ram:IncludedSupplyChainTradeLineItem>
</rsm:SpecifiedSupplyChainTradeTransaction>
</rsm:CrossIndustryDocument>
"""


def xml_inputs(runner):
    """Received XML invoices for extract, made from a sample draft's own document and broken
    in one place each: (path, name)."""
    base_path = runner.path("basis.xml")
    status, stderr = runner.run("xml", os.path.join(EXAMPLES, "entwurf-v2-oesterreich.json"), base_path, "zugferd")
    assert status == 0, stderr
    with open(base_path, encoding="utf-8") as f:
        base = f.read()

    def replaced(old, new, count=1):
        assert old in base, old
        return base.replace(old, new, count)

    def regex(pattern, new):
        result, n = re.subn(pattern, new, base, count=1)
        assert n == 1, pattern
        return result

    # The same draft in UBL, with its account stated twice: a further means of payment.
    ubl_path = runner.path("basis-ubl.xml")
    status, stderr = runner.run("xml", os.path.join(EXAMPLES, "entwurf-v2-oesterreich.json"), ubl_path,
                                "xrechnung-ubl")
    assert status == 0, stderr
    with open(ubl_path, encoding="utf-8") as f:
        ubl = f.read()
    means = ubl[ubl.index("<cac:PaymentMeans>"):ubl.index("</cac:PaymentMeans>") + len("</cac:PaymentMeans>")]

    header_end = "</rsm:ExchangedDocument>"
    line_end = "</ram:IncludedSupplyChainTradeLineItem>"
    first_line = base[base.index("<ram:IncludedSupplyChainTradeLineItem>"):base.index(line_end) + len(line_end)]
    extra_group = ("<ram:ApplicableTradeTax><ram:CalculatedAmount>1.00</ram:CalculatedAmount>"
                   "<ram:TypeCode>VAT</ram:TypeCode><ram:BasisAmount>5.26</ram:BasisAmount>"
                   "<ram:CategoryCode>S</ram:CategoryCode><ram:RateApplicablePercent>19</ram:RateApplicablePercent>"
                   "</ram:ApplicableTradeTax><ram:SpecifiedTradeSettlementHeaderMonetarySummation>")
    texts = {
        "basis.xml": base,
        "neuer-name.xml": replaced('filename="lieferschein-ls-2026-0157.pdf"', 'filename="neu.pdf"'),
        "unbekannt.xml": replaced(header_end, "".join("<ram:X>%d</ram:X>" % i for i in range(1001)) + header_end),
        "minimum.xml": replaced(first_line, "").replace("urn:cen.eu:en16931:2017<", "urn:factur-x.eu:1p0:minimum<"),
        "preis.xml": regex(r"<ram:ChargeAmount>[0-9.]+</ram:ChargeAmount>", "<ram:ChargeAmount>1.23456</ram:ChargeAmount>"),
        "doppelt.xml": replaced("<ram:TypeCode>380</ram:TypeCode>", "<ram:TypeCode>380</ram:TypeCode><ram:TypeCode>381</ram:TypeCode>"),
        "gruppen.xml": replaced("<ram:SpecifiedTradeSettlementHeaderMonetarySummation>", extra_group),
        "satz.xml": replaced("<ram:RateApplicablePercent>0</ram:RateApplicablePercent>",
                             "<ram:RateApplicablePercent>7</ram:RateApplicablePercent>"),
        "menge.xml": regex(r'(<ram:BilledQuantity unitCode="[^"]*">)[0-9.]+<', r"\g<1>0<"),
        # A ZUGFeRD 1.0 document: a text line, a BASIC line without price and VAT, a negative
        # transport charge.
        "zugferd1.xml": ZUGFERD1_DOCUMENT,
        "ubl.xml": ubl.replace(means, means + means, 1),
        "bemerkung.xml": replaced(header_end, "<ram:IncludedNote><ram:Content>AGB</ram:Content>"
                                              "<ram:SubjectCode>AAI</ram:SubjectCode></ram:IncludedNote>" + header_end),
        # Refused documents.
        "kaputt.xml": "<?xml version=\"1.0\"?><Rechnung>",
        "fremd.xml": "<?xml version=\"1.0\"?><Rechnung/>",
        "zahl.xml": regex(r"<ram:GrandTotalAmount>[^<]*<", "<ram:GrandTotalAmount>viel<"),
        "stellen.xml": regex(r"<ram:GrandTotalAmount>[^<]*<", "<ram:GrandTotalAmount>1.005<"),
        "gross.xml": regex(r"<ram:GrandTotalAmount>[^<]*<", "<ram:GrandTotalAmount>99999999999999999999<"),
        "datum.xml": regex(r'format="102">[0-9]+<', 'format="102">gestern<'),
        "base64.xml": regex(r'(filename="[^"]*">)[^<]*<', r"\g<1>%%%<"),
        "riesig.xml": "<?xml version=\"1.0\"?>" + " " * (32 << 20),
    }
    # The embedded file's name is taken once, so the second import stores it under another.
    runner.write_bytes("lieferschein-ls-2026-0157.pdf", b"schon da")
    return [(runner.write_text(name, text), name) for name, text in texts.items()]


def pdf_runs(runner, sample_path):
    """pdf refusing its arguments and every kind of visible PDF it cannot make PDF/A-3."""
    sys.path.insert(0, os.path.join(EXAMPLES, "..", "tests", "pdf_out"))
    import handmade_pdfs  # the fixtures of the PDF tests
    out = runner.path("rechnung.pdf")
    runs = [("pdf", sample_path, out, "xrechnung-ubl"), ("pdf", sample_path, out, "zugferd", "a.pdf", "b.pdf")]
    visible = handmade_pdfs.write_all(runner.dir)
    own = runner.path("eigene.pdf")
    subprocess.run([BINARY, "pdf", sample_path, own, "zugferd"], check=True)
    visible["own"] = own
    note = runner.write_text("notiz.txt", "Lieferschein folgt.\n")
    visible["attachment-bare"] = runner.path("anhang.pdf")
    subprocess.run(["qpdf", visible["plain"], "--add-attachment", note, "--", visible["attachment-bare"]], check=True)
    visible["locked"] = runner.path("gesperrt.pdf")
    subprocess.run(["qpdf", "--encrypt", "", "besitzer", "256", "--", visible["plain"], visible["locked"]], check=True)
    visible["huge"] = runner.write_bytes("riesig-sichtbar.pdf", b"%PDF-1.7\n")
    os.truncate(visible["huge"], 101 * 1024 * 1024)
    for name in sorted(visible):
        if name not in ("plain", "page-group"):
            runs.append(("pdf", sample_path, out, "zugferd", visible[name]))
    return runs


def emitted_messages(runner):
    """Every line of standard error and of the hits files over all the runs."""
    sample = read_json(os.path.join(EXAMPLES, "entwurf.json"))
    sample_path = os.path.join(EXAMPLES, "entwurf.json")
    out = runner.path("ausgabe.txt")
    runs = [
        (),
        ("extract", "rechnung.txt", "entwurf.json"),
        ("totals", sample_path, out),
        ("probe", sample_path, out, "zugferd"),
        ("date", "März 2024", out),
        ("totals", runner.path("fehlt.json"), out, "zugferd"),
        ("extract", runner.write_bytes("latin1.txt", "Rechnung für".encode("latin-1")),
         runner.path("e.json"), runner.path("t.txt")),
        ("totals", runner.dir, out, "zugferd"),
        ("date", "2024-03-05", runner.path("kein/ordner.txt")),
        ("date", "2024-03-05", "/dev/full"),
    ]
    pdfs = os.path.join(EXAMPLES, "..", "tests", "data", "pdf")
    encrypted = runner.path("verschluesselt.pdf")
    subprocess.run(["qpdf", "--encrypt", "kunde", "besitzer", "256", "--",
                    os.path.join(pdfs, "text.pdf"), encrypted], check=True)
    huge = runner.write_bytes("riesig.pdf", b"%PDF-1.7\n")
    os.truncate(huge, 500 * 1000 * 1000)
    for pdf in (os.path.join(pdfs, "broken.pdf"), os.path.join(pdfs, "bomb-attachment.pdf"), encrypted, huge,
                os.path.join(pdfs, "embedded-broken.pdf")):
        runs.append(("extract", pdf, runner.path("e.json"), runner.path("t.txt")))
    runs.append(("view", sample_path, runner.path("seite.html"), "xrechnung"))
    runs.append(("view", os.path.join(pdfs, "text.pdf"), runner.path("seite.html")))
    same = runner.write_draft("dieselbe.json", sample)
    runs.append(("xml", same, same, "zugferd"))
    runs += pdf_runs(runner, sample_path)
    write_attachment_files(runner)
    for name, document, command, output_format in draft_cases(sample):
        write = runner.write_text if isinstance(document, str) else runner.write_draft
        runs.append((command, write(name + ".json", document), out, output_format))

    hits_files = []
    for text_name in sorted(os.listdir(EXAMPLES)):
        if text_name.endswith(".txt"):
            hits_files.append((os.path.join(EXAMPLES, text_name), text_name))
    for name, text in EXTRACT_TEXTS.items():
        hits_files.append((runner.write_text(name, text), name))
    hits_files += xml_inputs(runner)
    hits_files += [(os.path.join(pdfs, name), name) for name in ("embedded-named.pdf", "embedded-differs.pdf")]
    for index, (text_path, _) in enumerate(hits_files):
        runs.append(("extract", text_path, runner.path("e%d.json" % index),
                     runner.path("hits%d.txt" % index)))

    messages = {}
    for args in runs:
        status, stderr = runner.run(*args)
        for message in filter(None, stderr.split("\n")):
            messages.setdefault(message, " ".join(args))
    for index, (_, text_name) in enumerate(hits_files):
        if not os.path.exists(runner.path("hits%d.txt" % index)):
            continue  # a refused document: its message is on standard error
        with open(runner.path("hits%d.txt" % index), "rb") as f:
            data = f.read()
        assert data.startswith(BOM), text_name
        for message in filter(None, data[len(BOM):].decode("utf-8").split("\n")):
            messages.setdefault(message, "extract " + text_name)
    return messages


class ManPageTest(unittest.TestCase):
    def test_groff_renders_without_warnings(self):
        result = subprocess.run(["groff", "-man", "-Tutf8", "-ww", "-z", MAN_PAGE],
                                capture_output=True, check=False)
        self.assertEqual((0, b""), (result.returncode, result.stderr))

    def test_mandoc_lint_is_clean(self):
        result = subprocess.run(["mandoc", "-Tlint", MAN_PAGE], capture_output=True, check=False)
        self.assertEqual((0, b"", b""), (result.returncode, result.stdout, result.stderr))

    def test_page_is_ascii_roff(self):
        with open(MAN_PAGE, "rb") as f:
            data = f.read()
        self.assertTrue(all(byte < 0x80 for byte in data), "use named escapes such as \\(:a")


class MessageListTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        runner = QuittorRunner(BINARY)
        try:
            cls.emitted = emitted_messages(runner)
        finally:
            runner.close()
        cls.listed = listed_messages()

    def test_every_message_met_is_listed(self):
        for message, run in sorted(self.emitted.items()):
            with self.subTest(message=message, run=run):
                form = placeholder_form(message)
                self.assertTrue(form in self.listed, "not in the manual page: " + form)

    def test_every_listed_message_is_met(self):
        met = {placeholder_form(m) for m in self.emitted}
        self.assertEqual(set(), self.listed - met - NOT_PROVOKED)
        self.assertLessEqual(NOT_PROVOKED, self.listed)


# Questions a new user asked that the page answers, each where the user looks: the text of an
# entry (its tag alone on a line) or of a subsection, and words the answer must hold.
ANSWERS = [
    ("totals draft-file output-file format", "entry", ["in the draft's currency", "never converted"]),
    ("seller_id", "entry", ["sole trader without a register entry", "supplier number", "BR-CO-26"]),
    ("Payment", "subsection", ["A credit note (type 381) names an account", "payee's account (BT-84)",
                               "the seller's own, or the payee's"]),
]


class AnswersTest(unittest.TestCase):
    def test_each_question_is_answered_where_it_is_asked(self):
        text, _ = render("-rLL=3000n")
        for tag, kind, phrases in ANSWERS:
            with self.subTest(tag=tag):
                if kind == "entry":
                    match = re.search(r"^ {7}" + re.escape(tag) + r"\n(.*?)(?=^ {7}\S|^ {0,3}\S)", text,
                                      re.MULTILINE | re.DOTALL)
                else:
                    match = re.search(r"^ {3}" + re.escape(tag) + r"\n(.*?)(?=^ {0,3}\S)", text,
                                      re.MULTILINE | re.DOTALL)
                self.assertIsNotNone(match)
                for phrase in phrases:
                    self.assertIn(phrase, " ".join(match.group(1).split()))


class ExamplesSectionTest(unittest.TestCase):
    def test_each_totals_line_it_states_is_what_the_program_writes(self):
        """Every "summen.txt then holds ..." of EXAMPLES after a command that writes summen.txt
        from a bundled draft: that command, run on the bundled draft, writes exactly it."""
        text, _ = render("-rLL=3000n")
        section = re.search(r"^EXAMPLES\n(.*?)^(?=\S)", text, re.MULTILINE | re.DOTALL).group(1)
        claims = []
        command = None
        for line in section.split("\n"):
            match = re.match(r"^ +\$ quittor (check|totals) (\S+\.json) summen\.txt (\S+)$", line)
            if match:
                command = match.groups()
            match = re.match(r"^ +summen\.txt then holds (-?\d+\.\d\d(?: / -?\d+\.\d\d){2})\b", line)
            if match:
                claims.append((command, match.group(1)))
        self.assertTrue(claims)
        runner = QuittorRunner(BINARY)
        try:
            for (name, draft, output_format), expected in claims:
                with self.subTest(draft=draft, command=name):
                    status, stderr = runner.run(name, os.path.join(EXAMPLES, draft),
                                                runner.path("summen.txt"), output_format)
                    self.assertEqual((0, ""), (status, stderr))
                    with open(runner.path("summen.txt"), "rb") as f:
                        self.assertEqual(BOM + expected.encode("utf-8"), f.read())
        finally:
            runner.close()


if __name__ == "__main__":
    MAN_PAGE, BINARY, EXAMPLES = map(os.path.abspath, sys.argv[1:4])
    unittest.main(argv=sys.argv[:1], verbosity=1)
