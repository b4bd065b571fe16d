"""Shapes of random version 2 drafts for scripts/conformance that the official rules accept but
that a stricter check once refused: a deliver-to name without an address, allowances and charges
not subject to VAT with a rate of 0, every document type of the format. Each shape comes from a
generator of its own, so that the drafts' other choices stay as they were.
"""

# The document types each format takes (XRechnung's list and a few more of the core standard's).
XRECHNUNG_TYPES = ["326", "380", "381", "384", "389", "875", "876", "877"]
CORE_ONLY_TYPES = ["386", "387", "575", "204", "261", "383", "751"]
DELIVERY_ADDRESS_KEYS = ["delivery_street", "delivery_street2", "delivery_zip", "delivery_city", "delivery_country"]


def add_amount_shapes(rng, fields, scenario, lines, extra):
    """Shapes that change what the draft settles; before its totals are computed."""
    charges = extra.get("charges", [])
    if scenario == "not-subject":
        for charge in charges:
            if rng.random() < 0.5:
                charge["vat"] = 0
        if not charges and rng.random() < 0.4:
            extra["charges"] = [{"kind": rng.choice(["allowance", "charge"]), "amount": "%d.%02d" % (
                rng.randrange(1, 50), rng.randrange(100)), "reason": "Kulanz", "category": "O", "vat": 0}]


def add_field_shapes(rng, fields, scenario, lines, extra):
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
    return core_only
