"""Terms of the random version 2 drafts of scripts/conformance that the first and second half
leave out: a line's own identifier and its item's description, identifiers with schemes,
classifications, attributes, country of origin, invoiced object and accounting reference;
further accounts of a transfer (and further entries of a means without data); a third Skonto
tier. Each choice is one the official rules accept, so a refusal by `quittor check` is a false
refusal. Nothing here changes an amount.
"""

import conformance_version2_parties

TEXTS = ["Gruppe von Fahrzeugen <XY> & 'Z'", "Eiche massiv, geölt", "Größe \"XL\" & mehr"]
# Codes of the official lists: ICD schemes for a standard identifier, UNTDID 7143 schemes for
# a classification, UNTDID 1153 schemes for an invoiced object, ISO 3166 countries.
STANDARD_SCHEMES = ["0160", "0088", "0002"]
CLASSIFICATION_SCHEMES = ["HS", "IB", "STI", "CG", "ZZZ", "TST"]
OBJECT_SCHEMES = ["ABZ", "AAA", "AWV"]
COUNTRIES = ["DE", "AT", "CN", "US", "IT"]
ATTRIBUTES = [("Farbe", "rot & blau"), ("Länge", "3 m"), ("Leistung", "90 kW"), ("Material", "<Stahl>")]
# The kinds of line identifier: the document's own numbering, as the official samples have it.
LINE_ID_FORMS = ["%d", "1.%d", "SZ3005%02d", "Pos. %d/A"]


def add_line_terms(rng, lines):
    """Item terms on some lines; a line's own identifier on all or none of them, unique."""
    if rng.random() < 0.4:
        form = rng.choice(LINE_ID_FORMS)
        offset = rng.choice([0, 10, 40])
        for i, item in enumerate(lines):
            item["line_id"] = form % (i + 1 + offset)
    for item in lines:
        if rng.random() < 0.4:
            continue
        if rng.random() < 0.5:
            item["item_description"] = rng.choice(TEXTS)
        if rng.random() < 0.3:
            item["buyer_item_id"] = "K-%d" % rng.randrange(10**5)
        if rng.random() < 0.3:
            item["standard_id"] = rng.choice(["4000001123452", "04012345678901"])
            item["standard_id_scheme"] = rng.choice(STANDARD_SCHEMES)
        if rng.random() < 0.3:
            item["classifications"] = []
            for _ in range(rng.choice([1, 1, 2, 3])):
                classification = {"code": rng.choice(["8703", "0721-880X", "45310000-3", "A & B"]),
                                  "scheme": rng.choice(CLASSIFICATION_SCHEMES)}
                if rng.random() < 0.3:
                    classification["version"] = rng.choice(["2022", "1.0"])
                item["classifications"].append(classification)
        if rng.random() < 0.3:
            item["attributes"] = [dict(zip(("name", "value"), rng.choice(ATTRIBUTES)))
                                  for _ in range(rng.choice([1, 2, 4]))]
        if rng.random() < 0.2:
            item["origin_country"] = rng.choice(COUNTRIES)
        if rng.random() < 0.2:
            item["object_id"] = "OBJ-%d" % rng.randrange(10**4)
            if rng.random() < 0.5:
                item["object_id_scheme"] = rng.choice(OBJECT_SCHEMES)
        if rng.random() < 0.2:
            item["accounting_reference"] = "KST %d <Bau>" % rng.randrange(10**4)


def add_payment_means(rng, fields, extra):
    """Further accounts of a transfer, in the first one's code, stated or not; for a means
    without data, a further entry of it."""
    means = fields.get("payment_means", "58")
    further = []
    if means in ("58", "30"):
        for _ in range(rng.choice([1, 1, 2])):
            item = {"account_name": rng.choice(["Zweitkonto & Co", "Müller <Rücklage>"])}
            if rng.random() < 0.5:
                item["iban"] = conformance_version2_parties.iban("DE", "%018d" % rng.randrange(10**18))
            else:
                item["iban"] = conformance_version2_parties.iban("AT", "%016d" % rng.randrange(10**16))
            if rng.random() < 0.4:
                item["bic"] = rng.choice(["DEUTDEDB", "BKAUATWWXXX"])
            if rng.random() < 0.3:
                item["payment_means"] = means
            further.append(item)
    elif means in ("10", "57", "68"):
        further.append({"payment_means": means} if rng.random() < 0.5 else {})
    if further:
        extra["more_payment_means"] = further


def add_terms(rng, fields, lines, extra):
    """Mixes these terms into one draft."""
    add_line_terms(rng, lines)
    if rng.random() < 0.4:
        add_payment_means(rng, fields, extra)
    if "skonto2_days" in fields and rng.random() < 0.6:
        fields["skonto3_days"] = rng.choice(["45", "060"])
        fields["skonto3_percent"] = rng.choice(["0.5", "0,25"])
