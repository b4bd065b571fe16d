"""The second half of the random version 2 drafts of scripts/conformance: parties (street
lines, identifiers with schemes, electronic addresses, a seller abroad, a tax representative,
a payee), contract, project and accounting references, a delivery place, every means of
payment with its data, payment references, payment terms with Skonto, and attachments, both
embedded files and external addresses; and the further header terms of a received invoice
(contacts, trading names, third address lines and subdivisions, identifier schemes, references,
the VAT point, the business process, notes with subject codes). Each choice is one the official
rules accept, so a refusal by `quittor check` is a false refusal. Nothing here changes an amount.
"""

# The means of payment and what each brings.
TRANSFERS = ["58", "58", "30"]
CARDS = ["48", "54", "55"]
OTHERS = ["10", "57", "68"]

# Small files of each allowed type, as an attachment holds them.
FILES = {
    "application/pdf": ("pdf", b"%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n"),
    "image/png": ("png", b"\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00\x00"),
    "image/jpeg": ("jpg", b"\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xd9"),
    "text/csv": ("csv", "Datum;Stunden;Tätigkeit\n2024-03-01;8;Montage & Prüfung\n".encode("utf-8")),
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet": ("xlsx", b"PK\x03\x04xlsx"),
    "application/vnd.oasis.opendocument.spreadsheet": ("ods", b"PK\x03\x04ods"),
}


def mod97_check_digits(national, country):
    """The two ISO 7064 check digits of an IBAN or creditor identifier."""
    text = national + country + "00"
    digits = "".join(str(int(c, 36)) for c in text)
    return "%02d" % (98 - int(digits) % 97)


def iban(country, bban):
    return country + mod97_check_digits(bban, country) + bban


def creditor_id(rng):
    national = "%011d" % rng.randrange(10**11)
    return "DE" + mod97_check_digits(national, "DE") + "ZZZ" + national


def remap_rates(lines, charges, rates):
    for item in lines + charges:
        if item["category"] == "S":
            item["vat"] = rates[item["vat"]]


def add_parties(rng, fields, scenario, lines, charges):
    """Party data; a seller abroad only in the domestic scenario, where its own rates replace
    the German ones."""
    if scenario == "domestic" and rng.random() < 0.2:
        fields.update(seller_country="AT", seller_zip="1010", seller_city="Wien", seller_vat="ATU12345678")
        fields.pop("seller_tax", None)
        remap_rates(lines, charges, {19: 20, 7: 10})
    for party in ("seller", "buyer"):
        if rng.random() < 0.3:
            fields[party + "_street2"] = rng.choice(["Hinterhaus, 2. OG", "c/o Buchhaltung & Kasse"])
    if rng.random() < 0.3:
        fields["seller_id"] = "4000001123452"
        fields["seller_id_scheme"] = "0088"
    if rng.random() < 0.3:
        fields["buyer_id"] = rng.choice(["K-4711", "4000001000005"])
        if fields["buyer_id"].isdigit():
            fields["buyer_id_scheme"] = "0088"
    if rng.random() < 0.3:
        fields["buyer_endpoint"] = "04011000-12345-67"
        fields["buyer_endpoint_scheme"] = "0204"
        if rng.random() < 0.5:
            fields.pop("buyer_email", None)
    if rng.random() < 0.3:
        if fields.get("seller_vat", "").startswith("DE"):
            fields.update(seller_endpoint=fields["seller_vat"], seller_endpoint_scheme="9930")
        else:
            fields.update(seller_endpoint="rechnung@mueller-soehne.example", seller_endpoint_scheme="EM")
        if rng.random() < 0.5:
            fields.pop("seller_email", None)
    # A representative's VAT identifier is one that category O forbids.
    if scenario != "not-subject" and rng.random() < 0.2:
        fields.update(taxrep_name="Steuerberatung Nord & Partner", taxrep_country="DE", taxrep_vat="DE987654321")
        if rng.random() < 0.7:
            fields.update(taxrep_street="Kaiserstraße 5", taxrep_zip="60311", taxrep_city="Frankfurt am Main")
    if rng.random() < 0.2:
        fields["payee_name"] = "Factoring <Süd> GmbH"
        if rng.random() < 0.5:
            fields["payee_id"] = "F-77"
        if rng.random() < 0.5:
            fields["payee_legal_id"] = "HRB 999, Amtsgericht München"


def add_references_and_delivery(rng, fields):
    for key, value in (("contract_reference", "V-2024/12 'Rahmen'"), ("project_reference", "PRJ-7 & 8"),
                       ("buyer_accounting_reference", "KST 4711-<Bau>")):
        if rng.random() < 0.25:
            fields[key] = value
    if rng.random() < 0.2:
        fields["delivery_location_id"] = rng.choice(["LAGER-3", "Tor 4"])
    if "delivery_country" in fields:
        if rng.random() < 0.5:
            fields["delivery_street2"] = "Rampe 2"
    elif rng.random() < 0.2:
        fields.update(delivery_country="DE", delivery_city="Hamburg", delivery_zip="20095")
        if rng.random() < 0.5:
            fields.update(delivery_name="Baustelle Hafen", delivery_street="Kai 1", delivery_street2="Halle 3")


def add_payment(rng, fields):
    means = rng.choice(TRANSFERS * 2 + ["59", "59"] + CARDS + OTHERS)
    if means != "58" or rng.random() < 0.3:
        fields["payment_means"] = means
    if means in TRANSFERS:
        if rng.random() < 0.4:
            fields["bic"] = rng.choice(["COBADEFFXXX", "DEUTDEDB"])
        if rng.random() < 0.2:
            fields["iban"] = iban("AT", "%016d" % rng.randrange(10**16))
    else:
        for key in ("iban", "account_name"):
            fields.pop(key, None)
    if means == "59":
        fields.update(mandate_reference="MANDAT-%d" % rng.randrange(10**6), creditor_id=creditor_id(rng),
                      debited_iban=iban("DE", "%018d" % rng.randrange(10**18)))
    elif means in CARDS:
        fields["card_number"] = "%0*d" % (rng.choice([4, 5, 6]), rng.randrange(10**4))
        if rng.random() < 0.5:
            fields["card_holder"] = "Max Mustermann"
    if rng.random() < 0.3:
        fields["payment_reference"] = "VWZ %s & <Kd. 17>" % fields["number"]


def add_terms(rng, fields):
    if rng.random() < 0.3:
        fields["payment_terms"] = rng.choice(["Zahlbar innerhalb von 30 Tagen.",
                                              "Bitte überweisen Sie den Betrag & nennen Sie die Nummer.\nDanke!"])
    if rng.random() < 0.3:
        fields["skonto_days"] = str(rng.choice([7, 10, 14]))
        fields["skonto_percent"] = rng.choice(["2", "3.00", "1,5"])
        if rng.random() < 0.3:
            fields["skonto_base"] = "%d.%02d" % (rng.randrange(1, 5000), rng.randrange(100))
        if rng.random() < 0.5:
            fields["skonto2_days"] = "30"
            fields["skonto2_percent"] = "1"


def random_attachments(rng, name):
    """(the draft's attachments member, {relative path: bytes})."""
    attachments = []
    files = {}
    for i in range(rng.choice([1, 1, 2, 3])):
        if rng.random() < 0.3:
            attachment = {"uri": "https://example.org/belege/%s/%d?a=1&b=2" % (name, i + 1)}
        else:
            mime = rng.choice(sorted(FILES))
            extension, content = FILES[mime]
            path = "anlagen/%s-%d.%s" % (name, i + 1, extension)
            files[path] = content
            attachment = {"file": path, "mime": mime}
            if rng.random() < 0.5:
                attachment["id"] = "Anlage %d" % (i + 1)
        if rng.random() < 0.6:
            attachment["description"] = rng.choice(["Stundennachweis", "Lieferschein <März> & Fotos"])
        attachments.append(attachment)
    return attachments, files


def add_second_half(rng, name, fields, scenario, lines, extra):
    """Mixes the second half's data into one draft; returns the files its attachments name."""
    add_parties(rng, fields, scenario, lines, extra.get("charges", []))
    add_references_and_delivery(rng, fields)
    add_payment(rng, fields)
    add_terms(rng, fields)
    if rng.random() < 0.3:
        extra["attachments"], files = random_attachments(rng, name)
        return files
    return {}


# Subject codes that the rules of both syntaxes take (UNTDID 4451), and schemes of an invoiced
# object (UNTDID 1153).
NOTE_SUBJECTS = ["AAI", "SUR", "REG", "ABL", "TXD", "AAK", "PMT", "CUS"]
OBJECT_SCHEMES = ["ABZ", "AUU", "AFL"]
# GLNs with right check digits.
GLNS = ["4000001000012", "4000001000029"]


def add_header_terms(rng, fields, extra):
    """The further header terms, each where its party or address is there."""
    for key, value in (("buyer_contact_name", "Petra O'Neill <Einkauf>"), ("buyer_contact_phone", "+49 89 4711-0"),
                       ("buyer_contact_email", "einkauf@musterhausen.example"),
                       ("seller_trading_name", "Müller & Söhne \"Nord\""), ("buyer_trading_name", "Stadtwerke <Süd>"),
                       ("seller_legal_info", "Sitz Berlin, Amtsgericht Berlin & GF E. Muster"),
                       ("seller_street3", "Tor 3 & 4"), ("buyer_street3", "Zimmer <12>"),
                       ("seller_subdivision", "Berlin"), ("buyer_subdivision", "Bayern"),
                       ("sales_order_reference", "AB-%d & 'Eilt'" % rng.randrange(1000)),
                       ("order_reference", "B-2024/77"),
                       ("tender_reference", "Los 3 <Bau>"), ("receiving_advice", "WE-88"),
                       ("despatch_advice", "LS-99 & 100"), ("payment_means_text", "Überweisung & <Dauerauftrag>")):
        if rng.random() < 0.3:
            fields[key] = value
    if rng.random() < 0.2:
        fields["seller_legal_id"] = "987654321"
        fields["seller_legal_id_scheme"] = "0060"
    if "taxrep_name" in fields:
        for key, value in (("taxrep_street2", "Hinterhaus"), ("taxrep_street3", "2. OG"),
                           ("taxrep_subdivision", "Hessen")):
            if rng.random() < 0.5:
                fields[key] = value
    if "delivery_country" in fields:
        for key, value in (("delivery_street3", "Rampe 4 & 5"), ("delivery_subdivision", "Hamburg")):
            if rng.random() < 0.5:
                fields[key] = value
    if rng.random() < 0.2:
        fields.update(delivery_location_id=GLNS[0], delivery_location_id_scheme="0088")
    if "payee_name" in fields and rng.random() < 0.5:
        fields.update(payee_id=GLNS[1], payee_id_scheme="0088")
        if rng.random() < 0.5:
            fields.update(payee_legal_id="123456789", payee_legal_id_scheme="0060")
    if rng.random() < 0.25:
        fields["object_id"] = "B-MU %d" % rng.randrange(1000)
        if rng.random() < 0.7:
            fields["object_id_scheme"] = rng.choice(OBJECT_SCHEMES)
    choice = rng.random()
    if choice < 0.2:
        fields["tax_point_date"] = "2024-03-%02d" % rng.randrange(1, 29)
    elif choice < 0.4:
        fields["tax_point_code"] = rng.choice(["3", "35", "432"])
    if rng.random() < 0.2:
        fields["process_id"] = rng.choice(["urn:fdc:peppol.eu:2017:poacc:billing:01:1.0", "urn:beispiel:prozess:7"])
    if rng.random() < 0.4:
        extra["notes"] = []
        for _ in range(rng.choice([1, 1, 2, 3])):
            note = {"text": rng.choice(["Es gelten unsere AGB & <Lieferbedingungen>.", "Registergericht Berlin",
                                        "Zeile 1\nZeile 2 'zwei'"])}
            if rng.random() < 0.8:
                note["subject"] = rng.choice(NOTE_SUBJECTS)
            extra["notes"].append(note)
