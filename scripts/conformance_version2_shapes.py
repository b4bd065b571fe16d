"""Shapes of random version 2 drafts for scripts/conformance that the official rules accept but
that a stricter check once refused: a deliver-to name without an address, allowances and charges
not subject to VAT with a rate of 0, every document type of the format, a reverse charge to a
buyer known by its legal registration alone, no delivery date, no due date where payment terms
or nothing due make it needless, no street, no account holder, an embedded file with its
address, every means of payment of UNTDID 4461 and, for the core standard, the data of other
means beside the one named. Each shape comes from a generator of its own, so that the drafts'
other choices stay as they were.
"""

import conformance_version2_parties

# The document types each format takes (XRechnung's list and a few more of the core standard's).
XRECHNUNG_TYPES = ["326", "380", "381", "384", "389", "875", "876", "877"]
CORE_ONLY_TYPES = ["386", "387", "575", "204", "261", "383", "751"]
DELIVERY_ADDRESS_KEYS = ["delivery_street", "delivery_street2", "delivery_zip", "delivery_city", "delivery_country"]


def add_amount_shapes(rng, fields, scenario, lines, extra):
    """Shapes that change what the draft settles; before its totals are computed."""
    # Beyond the first version's 100000 for quantity and price, within the invoice's limit of
    # 1000000000.00 per VAT group.
    if rng.random() < 0.25:
        item = rng.choice(lines)
        item["quantity"], item["price"] = rng.choice([
            ("1", "250000"), ("250000", "0.3012"), ("1234567.5", "0.0123"), ("100000.5", "1000.25"),
            ("1", "123456789.99"), ("999999999.9999", "0.0001"), ("-250000", "1.5")])
        item.pop("price_quantity", None)
        item.pop("gross_price", None)
        if item["quantity"].startswith("-") and fields.get("type") in ("381", "261"):
            item["quantity"] = item["quantity"][1:]
    if rng.random() < 0.1:
        item = rng.choice(lines)
        item["price_quantity"] = rng.choice(["1000000", "250000.5"])
        item.pop("gross_price", None)
    charges = extra.get("charges", [])
    if scenario == "not-subject":
        for charge in charges:
            # A percentage of every group has no category or rate of its own.
            if charge.get("category") == "O" and rng.random() < 0.5:
                charge["vat"] = 0
        if not charges and rng.random() < 0.4:
            extra["charges"] = [{"kind": rng.choice(["allowance", "charge"]), "amount": "%d.%02d" % (
                rng.randrange(1, 50), rng.randrange(100)), "reason": "Kulanz", "category": "O", "vat": 0}]


def cents(text):
    negative = text.startswith("-")
    whole, _, fraction = text.lstrip("-").partition(".")
    value = int(whole) * 100 + int(fraction.ljust(2, "0") or "0")
    return -value if negative else value


def add_date_shapes(rng, fields, scenario, gross):
    """No delivery date, where an intra-community supply states its period (BR-IC-11), and no
    due date where the rules need none (BR-CO-25)."""
    dated_otherwise = scenario != "intra-community" or "period_start" in fields
    if dated_otherwise and (rng.random() < 0.3 or fields.get("type") == "326"):
        fields.pop("delivery_date", None)
    if rng.random() < 0.4:
        due = gross - cents(fields.get("prepaid", "0")) + cents(fields.get("rounding", "0"))
        if due > 0 and "payment_terms" not in fields and "skonto_days" not in fields:
            if rng.random() < 0.5:
                return
            fields["payment_terms"] = "Zahlbar innerhalb von 30 Tagen netto."
        fields.pop("due_date", None)


def add_payment_shapes(rng, fields, extra):
    """Other means of UNTDID 4461, and the core standard's data beside the means; returns whether
    only the core standard takes the draft."""
    means = fields.get("payment_means", "58")
    if rng.random() < 0.3 and "iban" in fields:
        fields.pop("account_name", None)
    if means in ("58", "30") and rng.random() < 0.25:
        means = rng.choice(["1", "31", "42", "42", "97", "ZZZ"])
        fields["payment_means"] = means
        # Further means take the first one's code, stated or not.
        for further in extra.get("more_payment_means", []):
            if "payment_means" in further:
                further["payment_means"] = means
        if rng.random() < 0.4:
            for key in ("iban", "account_name", "bic"):
                fields.pop(key, None)
    elif means == "59" and rng.random() < 0.3:
        means = "49"
        fields["payment_means"] = means
    if rng.random() < 0.15 and "mandate_reference" not in fields and "card_number" not in fields:
        fields.update(mandate_reference="MANDAT-%d" % rng.randrange(10**6),
                      creditor_id=conformance_version2_parties.creditor_id(rng),
                      debited_iban=conformance_version2_parties.iban("DE", "%018d" % rng.randrange(10**18)))
        return means in ("58", "30", "48", "54", "55")
    if rng.random() < 0.1 and "card_number" not in fields and means in ("58", "30", "59"):
        fields["card_number"] = "%04d" % rng.randrange(10**4)
        return True
    if rng.random() < 0.1 and means in ("59", "48", "54", "55") and "iban" not in fields:
        fields["iban"] = conformance_version2_parties.iban("DE", "%018d" % rng.randrange(10**18))
        return True
    return False


def add_field_shapes(rng, fields, scenario, lines, extra, gross):
    """Shapes of the header fields; returns whether only the core standard takes the draft."""
    core_only = False
    if rng.random() < 0.15 and not any(key in fields for key in DELIVERY_ADDRESS_KEYS):
        fields["delivery_name"] = rng.choice(["Lager Nord", "Baustelle <Hafen> & Kai"])
    if rng.random() < 0.2:
        fields["type"] = rng.choice(["875", "876", "877"])
        fields.pop("preceding_number", None)
        fields.pop("preceding_date", None)
    elif rng.random() < 0.1:
        fields["type"] = rng.choice(CORE_ONLY_TYPES)
        core_only = True
    # BR-AE-02: the buyer's legal registration in place of its VAT identifier.
    if scenario == "reverse-charge" and rng.random() < 0.4:
        del fields["buyer_vat"]
        fields["buyer_legal_id"] = rng.choice(["HRB 4711, Amtsgericht Köln", "123456789"])
        if fields["buyer_legal_id"].isdigit():
            fields["buyer_legal_id_scheme"] = "0060"
    add_date_shapes(rng, fields, scenario, gross)
    for party in ("seller", "buyer"):
        if rng.random() < 0.15:
            fields.pop(party + "_street", None)
    for attachment in extra.get("attachments", []):
        if "file" in attachment and rng.random() < 0.3:
            attachment["uri"] = "https://example.org/ablage/%s" % attachment["file"].rsplit("/", 1)[-1]
    core_only = add_payment_shapes(rng, fields, extra) or core_only
    return core_only
