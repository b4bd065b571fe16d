"""The drafts the PDF tests write: each shows one thing a page must hold (page breaks, every VAT
category, a credit note, a foreign currency, long texts, characters that need escaping or that
the font lacks)."""

import copy
import json
import os

BOM = "\ufeff"


def read_json(path):
    with open(path, encoding="utf-8-sig") as f:
        return json.load(f)


def write_draft(folder, name, draft):
    path = os.path.join(folder, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(BOM + json.dumps(draft, ensure_ascii=False, indent=2))
    return path


def line(description, quantity="1", price="10", unit="C62", category="S", vat=19, **more):
    entry = {"description": description, "quantity": quantity, "price": price, "unit": unit,
             "category": category, "vat": vat}
    entry.update(more)
    return entry


def version2(sample):
    draft = copy.deepcopy(sample)
    draft["version"] = 2
    return draft


def drafts(examples):
    """(name, format, draft) for every draft the tests write, besides the bundled samples."""
    sample = read_json(os.path.join(examples, "entwurf.json"))
    found = []

    many = copy.deepcopy(sample)
    many["lines"] = [dict(sample["lines"][i % 3], description="Position %d: %s" % (i + 1, sample["lines"][i % 3]["description"]))
                     for i in range(300)]
    found.append(("dreihundert", "zugferd", many))

    one = copy.deepcopy(sample)
    one["lines"] = sample["lines"][:1]
    found.append(("eine-position", "zugferd", one))

    # Every category but "not subject" (which stands alone on an invoice) on one invoice.
    categories = version2(sample)
    categories["fields"].update({
        "buyer_vat": "ATU12345678", "buyer_country": "AT", "buyer_zip": "1010", "buyer_city": "Wien",
        "delivery_country": "AT",
        "exemption_reason_e": "Steuerfrei nach § 4 Nr. 21 UStG",
        "exemption_code_ae": "VATEX-EU-AE",
        "exemption_code_k": "VATEX-EU-IC",
        "exemption_code_g": "VATEX-EU-G",
    })
    categories["lines"] = [
        line("Regal, Normalsatz", category="S", vat=19),
        line("Fachbuch, ermäßigter Satz", category="S", vat=7),
        line("Nullsatz-Ware", category="Z", vat=0),
        line("Schulung, steuerbefreit", category="E", vat=0),
        line("Bauleistung, Reverse Charge", category="AE", vat=0),
        line("Lieferung in die EU", category="K", vat=0),
        line("Ausfuhr", category="G", vat=0),
    ]
    found.append(("alle-kategorien", "zugferd", categories))

    not_subject = version2(sample)
    not_subject["fields"]["exemption_reason_o"] = "Nicht im Inland steuerbar"
    for key in ("seller_vat",):
        not_subject["fields"].pop(key, None)
    not_subject["fields"]["seller_tax"] = "026 123 45678"
    not_subject["fields"]["seller_legal_id"] = "HRB 12345"
    not_subject["lines"] = [line("Leistung im Ausland", category="O", vat=0)]
    found.append(("nicht-steuerbar", "zugferd", not_subject))

    currency = version2(sample)
    currency["fields"].update({"currency": "CHF", "tax_currency": "EUR", "tax_in_tax_currency": "440.12"})
    found.append(("franken", "zugferd", currency))

    long_texts = copy.deepcopy(sample)
    long_texts["fields"]["seller_name"] = ("Holzwerkstatt Brandt und Söhne, Möbel- und Innenausbau "
                                           "nach Maß für Bibliotheken, Schulen und Verwaltungen GmbH & Co. KG")
    long_texts["fields"]["buyer_name"] = ("Stadtbibliothek Göttingen, Zentralbibliothek mit "
                                          "Fahrbibliothek und Schulbibliotheken, Abteilung Einkauf")
    long_texts["lines"][0]["description"] = " ".join(
        ["Bücherregal Eiche massiv, geölt, mit %d verstellbaren Fachböden" % n for n in range(1, 40)])
    long_texts["lines"][1]["description"] = "Donaudampfschifffahrtsgesellschaftskapitänsmützenhalterung" * 3
    found.append(("lange-texte", "zugferd", long_texts))

    signs = copy.deepcopy(sample)
    signs["fields"]["note"] = "Preise <netto> & zzgl. Versand; Grüße aus Kassel, STRAẞE & Maß."
    signs["lines"][0]["description"] = "Regal <Eiche> & Kiefer, Größe ẞ, Öl äöüß"
    # Characters outside the font: they are shown by their code points, never as empty boxes.
    signs["lines"][1]["description"] = "Montage 中文 vor Ort 🪵"
    found.append(("zeichen", "zugferd", signs))

    xrechnung = copy.deepcopy(sample)
    xrechnung["fields"]["buyer_email"] = "buchhaltung@stadtbibliothek.example"
    found.append(("xrechnung", "xrechnung", xrechnung))
    return found
