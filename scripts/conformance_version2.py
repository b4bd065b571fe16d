"""Random version 2 drafts for scripts/conformance: every feature of the second draft version
mixed (document types, preceding invoices, periods, allowances and charges on lines and on the
document, every VAT category with its parties and reasons, other currencies, delivery
addresses, prepaid and rounding amounts, negative quantities, price quantities and gross
prices). Each draft is built to satisfy the official rules, so a refusal by `quittor check` is
a false refusal. The totals are computed here a second time, independently, in integer cents.
"""

import random

import conformance_version2_parties
import conformance_version2_terms
import conformance_version2_shapes

ALLOWANCE_CODES = ["41", "42", "60", "62", "63", "64", "65", "66", "67", "68", "70", "71", "88",
                   "95", "100", "102", "103", "104", "105"]
CHARGE_CODES = ["AA", "AAA", "ABL", "ADR", "FC", "PC", "SAA", "TAC", "ZZZ"]
UNITS = ["C62", "HUR", "DAY", "KGM", "MTR", "LTR", "MTK", "LS", "MON", "H87", "XPP", "KWH",
         "SET", "TNE", "WEE", "MIN", "XBX"]
TEXTS = ["Beratung", "Montage & Einbau", "Wartung <Anlage>", "Fahrt 'Nord'", "Größe \"XL\"",
         "Lizenz", "Schulung", "Material"]


def amount(ten_thousandths):
    sign = "-" if ten_thousandths < 0 else ""
    text = "%d.%04d" % divmod(abs(ten_thousandths), 10000)
    return sign + text.rstrip("0").rstrip(".")


def money(cents):
    sign = "-" if cents < 0 else ""
    return sign + "%d.%02d" % divmod(abs(cents), 100)


def round_half_away(numerator, denominator):
    magnitude = (2 * abs(numerator) + denominator) // (2 * denominator)
    return -magnitude if numerator < 0 else magnitude


def parse(text):
    negative = text.startswith("-")
    whole, _, fraction = text.lstrip("-").partition(".")
    value = int(whole) * 10000 + int(fraction.ljust(4, "0") or "0")
    return -value if negative else value


def charge_cents(charge):
    if "amount" in charge:
        return parse(charge["amount"]) // 100
    return round_half_away(parse(charge["base"]) // 100 * parse(charge["percent"]), 10**6)


def settle(document):
    """(tax basis, tax, gross) in cents, as the official rules define them."""
    groups = {}
    for item in document["lines"]:
        q, p = parse(item["quantity"]), parse(item["price"])
        base_quantity = parse(item.get("price_quantity", "1"))
        net = round_half_away(q * p, base_quantity * 100)
        for charge in item.get("charges", []):
            net += charge_cents(charge) if charge["kind"] == "charge" else -charge_cents(charge)
        key = (item["category"], item["vat"])
        groups[key] = groups.get(key, 0) + net
    line_groups = dict(groups)
    for charge in document.get("charges", []):
        if "category" in charge:
            shares = [((charge["category"], charge.get("vat", 0)), charge_cents(charge))]
        else:  # a percentage of every group of the lines, each share rounded on its own
            shares = [(key, round_half_away(net * parse(charge["percent"]), 10**6))
                      for key, net in line_groups.items()]
        for key, cents in shares:
            groups[key] = groups.get(key, 0) + (cents if charge["kind"] == "charge" else -cents)
    basis = sum(groups.values())
    tax = sum(round_half_away(net * rate, 100) for (_, rate), net in groups.items())
    return basis, tax, basis + tax


def random_charge(rng, document_level, category=None, vat=None):
    kind = rng.choice(["allowance", "charge"])
    charge = {"kind": kind}
    if rng.random() < 0.5:
        charge["amount"] = money(rng.randrange(1, 5000))
    else:
        charge["percent"] = amount(rng.choice([10000, 25000, 100000, 33333, 5000]))
        charge["base"] = money(rng.randrange(100, 100000))
        if rng.random() < 0.3:
            charge["amount"] = money(charge_cents(charge))
    if rng.random() < 0.7:
        charge["reason"] = rng.choice(["Rabatt", "Verpackung & Versand", "Skonto <sofort>", "Fracht"])
    if "reason" not in charge or rng.random() < 0.5:
        charge["reason_code"] = rng.choice(CHARGE_CODES if kind == "charge" else ALLOWANCE_CODES)
    if document_level:
        charge["category"] = category
        if category != "O":
            charge["vat"] = vat
    return charge


def percent_of_every_group(rng):
    """A document allowance or charge without category and base: of every VAT group."""
    kind = rng.choice(["allowance", "charge"])
    charge = {"kind": kind, "percent": amount(rng.choice([30000, 25000, 100000, 33333, 5000]))}
    if rng.random() < 0.7:
        charge["reason"] = rng.choice(["Rabatt auf alles", "Treuerabatt", "Energiezuschlag"])
    if "reason" not in charge or rng.random() < 0.5:
        charge["reason_code"] = rng.choice(CHARGE_CODES if kind == "charge" else ALLOWANCE_CODES)
    return charge


# Each scenario: the categories its lines use, and what the parties must state for them.
SCENARIOS = ["domestic", "domestic", "reverse-charge", "intra-community", "export",
             "not-subject", "zero-rated"]


def scenario_fields(rng, scenario, fields):
    cases = {"domestic": [("S", 19), ("S", 7), ("E", 0)], "zero-rated": [("Z", 0), ("S", 19)],
             "reverse-charge": [("AE", 0), ("S", 19)], "intra-community": [("K", 0), ("S", 19)],
             "export": [("G", 0)], "not-subject": [("O", 0)]}[scenario]
    if scenario == "reverse-charge":
        fields["buyer_vat"] = "DE%09d" % rng.randrange(10**9)
        if rng.random() < 0.5:
            fields["exemption_reason_ae"] = "Reverse Charge nach § 13b UStG"
        if rng.random() < 0.5:
            fields["exemption_code_ae"] = "VATEX-EU-AE"
    elif scenario == "intra-community":
        country, vat = rng.choice([("AT", "ATU12345678"), ("FR", "FR12345678901"), ("NL", "NL123456789B01")])
        fields.update(buyer_country=country, buyer_vat=vat, buyer_zip=rng.choice(["1010", "75001", "1011 AB"]),
                      delivery_country=country, delivery_city="Wien", delivery_zip="1010")
        if rng.random() < 0.5:
            fields["delivery_name"] = "Lager Süd & Co"
            fields["delivery_street"] = "Lagerweg 1"
        if rng.random() < 0.5:
            fields["exemption_code_k"] = "VATEX-EU-IC"
    elif scenario == "export":
        fields.update(buyer_country=rng.choice(["CH", "US", "NO"]), buyer_zip="8001")
        if rng.random() < 0.5:
            fields["exemption_code_g"] = "VATEX-EU-G"
        else:
            fields["exemption_reason_g"] = "Steuerfreie Ausfuhrlieferung (§ 4 Nr. 1a UStG)"
    elif scenario == "not-subject":
        fields.pop("seller_vat", None)
        fields.update(seller_tax="12/345/67890", seller_id="LIEF-7",
                      exemption_reason_o="Nicht im Inland steuerbare Leistung")
    elif scenario == "domestic":
        if rng.random() < 0.5:
            fields["exemption_reason_e"] = "Steuerfrei nach § 4 Nr. 21 UStG"
        else:
            fields["exemption_code_e"] = "VATEX-EU-132-1I"
    return cases


def random_version2_drafts(count, base_fields, xrechnung_only_keys, seed=20261218):
    """(name, fields, lines, formats, extra top-level members, attachment files) tuples,
    seeded. The second half's data, the percentages of every group, the further terms, the
    shapes of amounts and the further header terms each come from a generator of their own, so
    that adding to one leaves the others' choices as they are."""
    rng = random.Random(seed)
    second_half_rng = random.Random(seed + 1)
    every_group_rng = random.Random(seed + 2)
    terms_rng = random.Random(seed + 3)
    shapes_rng = random.Random(seed + 4)
    header_rng = random.Random(seed + 5)
    drafts = []
    for n in range(count):
        fields = dict(base_fields)
        fields["number"] = "V2-%04d" % n
        scenario = rng.choice(SCENARIOS)
        cases = scenario_fields(rng, scenario, fields)
        type_code = rng.choice(["380", "380", "381", "384", "326", "389"])
        fields["type"] = type_code
        if type_code == "384" or (type_code == "381" and rng.random() < 0.7):
            fields["preceding_number"] = "RE-2024-%04d" % rng.randrange(10000)
            if rng.random() < 0.7:
                fields["preceding_date"] = "2024-02-%02d" % rng.randrange(1, 29)
        period = rng.random() < 0.5
        if period:
            fields.update(period_start="2024-03-01", period_end="2024-03-31")
        if rng.random() < 0.15:
            fields.update(currency=rng.choice(["USD", "CHF", "GBP"]), tax_currency="EUR")
        lines = []
        for i in range(rng.choice([1, 2, 3, 5, 8])):
            category, vat = rng.choice(cases)
            quantity = rng.choice([10000, 25000, rng.randrange(1, 10**6), 1000000])
            if type_code in ("380", "384") and rng.random() < 0.1:
                quantity = -quantity
            item = {"description": "%s %d" % (rng.choice(TEXTS), i + 1), "quantity": amount(quantity),
                    "price": amount(rng.choice([0, 10000, rng.randrange(1, 10**7)])),
                    "unit": rng.choice(UNITS), "category": category, "vat": vat}
            if rng.random() < 0.2:
                item["price_quantity"] = amount(rng.choice([10000, 1000000, 5000]))
            if rng.random() < 0.2:
                item["gross_price"] = amount(parse(item["price"]) + rng.choice([0, 100, 12345]))
            for key, value in (("note", "Hinweis & <Text>"), ("item_id", "ART-%d" % i), ("order_line", str(i + 1))):
                if rng.random() < 0.2:
                    item[key] = value
            if period and rng.random() < 0.3:
                item.update(period_start="2024-03-0%d" % rng.randrange(1, 10), period_end="2024-03-2%d" % rng.randrange(10))
            if rng.random() < 0.25:
                item["charges"] = [random_charge(rng, False) for _ in range(rng.choice([1, 2]))]
            lines.append(item)
        extra = {"version": 2}
        used = sorted({(item["category"], item["vat"]) for item in lines})
        if rng.random() < 0.4:
            extra["charges"] = []
            for _ in range(rng.choice([1, 2, 3])):
                category, vat = rng.choice(used)
                extra["charges"].append(random_charge(rng, True, category, vat))
        name = "v2-%03d-%s" % (n, scenario)
        files = {}
        if second_half_rng.random() < 0.7:
            files = conformance_version2_parties.add_second_half(second_half_rng, name, fields, scenario, lines, extra)
        # After the second half, which may change the rates of the categorised charges.
        if every_group_rng.random() < 0.25:
            charges = extra.setdefault("charges", [])
            charges.insert(every_group_rng.randrange(len(charges) + 1), percent_of_every_group(every_group_rng))
        conformance_version2_terms.add_terms(terms_rng, fields, lines, extra)
        conformance_version2_shapes.add_amount_shapes(shapes_rng, fields, scenario, lines, extra)
        if header_rng.random() < 0.6:
            conformance_version2_parties.add_header_terms(header_rng, fields, extra)
        document = {"lines": lines, **extra}
        basis, tax, gross = settle(document)
        if "tax_currency" in fields:
            fields["tax_in_tax_currency"] = money(round_half_away(tax * 9, 10))
        if rng.random() < 0.3 and gross > 0:
            fields["prepaid"] = money(rng.randrange(0, gross + 1))
        if rng.random() < 0.3:
            fields["rounding"] = money(rng.choice([-1, 1, 0, -2]))
        if rng.random() < 0.3 and abs(gross) < 10**11:
            fields["expected_gross"] = money(gross)
        core_only = conformance_version2_shapes.add_field_shapes(shapes_rng, fields, scenario, lines, extra, gross)
        formats = ("xrechnung", "zugferd")
        if rng.random() < 0.3:
            for key in xrechnung_only_keys:
                fields.pop(key, None)
            formats = ("zugferd",)
        if core_only:
            formats = ("zugferd",)
        drafts.append((name, fields, lines, formats, extra, files))
    return drafts
