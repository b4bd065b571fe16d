"""The JSON Schema of the draft file: it is a valid 2020-12 schema, every sample draft and
every draft the program writes passes it, and it accepts exactly the drafts that the
program reads, on a table of edge cases.

Usage: schema_test.py SCHEMA QUITTOR EXAMPLES_DIR MAN_PAGE
"""

import glob
import os
import re
import sys
import unittest

sys.dont_write_bytecode = True  # no caches in the source tree, however this is started
import jsonschema

from doc_support import QuittorRunner, changed, read_json

SCHEMA, BINARY, EXAMPLES, MAN_PAGE = (None,) * 4


def validator():
    return jsonschema.Draft202012Validator(read_json(SCHEMA))


def schema_errors(document):
    return [e.message for e in validator().iter_errors(document)]


def setter(path, value):
    """A change that sets document[path[0]][path[1]]... to value."""
    def change(document):
        target = document
        for key in path[:-1]:
            target = target[key]
        target[path[-1]] = value
    return change


def remover(path):
    def change(document):
        target = document
        for key in path[:-1]:
            target = target[key]
        del target[path[-1]]
    return change


def line(member, value):
    return setter(["lines", 0, member], value)


# (name, change to the sample draft, whether the program reads the result). A JSON number
# reaches the program as its literal text, so the values here are the ones whose literal
# and value agree; see the schema's description for the forms a schema cannot tell apart.
CASES = [
    ("sample draft", lambda d: None, True),
    ("version as string", setter(["version"], "1"), True),
    ("version with blanks, sign and zeros", setter(["version"], " +01"), True),
    ("version true reads as 1", setter(["version"], True), True),
    ("version 2", setter(["version"], 2), True),
    ("version string 2", setter(["version"], "2"), True),
    ("version 3", setter(["version"], 3), False),
    ("version 0", setter(["version"], 0), False),
    ("version false", setter(["version"], False), False),
    ("version null", setter(["version"], None), False),
    ("version string with fraction", setter(["version"], "1.0"), False),
    ("version with trailing blank", setter(["version"], "1 "), False),
    ("version missing", remover(["version"]), False),
    ("fields missing", remover(["fields"]), False),
    ("lines missing", remover(["lines"]), False),
    ("fields as array", setter(["fields"], []), False),
    ("fields as string", setter(["fields"], "x"), False),
    ("field values of every kind", setter(["fields"], {
        "number": 17, "note": True, "order_reference": None, "seller_id": {"a": 1},
        "seller_legal_id": [1], "Unbekannt": "x"}), True),
    ("empty fields", setter(["fields"], {}), True),
    ("field key holding an equals sign", setter(["fields"], {"a=b": "x"}), False),
    ("removed default saved as empty string", setter(["fields"], {"currency": ""}), True),
    ("lines as object", setter(["lines"], {}), False),
    ("no lines", setter(["lines"], []), True),
    ("line that is a number", setter(["lines"], [5]), False),
    ("line that is null", setter(["lines"], [None]), False),
    ("unknown members at top level and in a line",
     lambda d: (d.update(extra={"x": [1]}), d["lines"][0].update(rabatt="5")), True),
    ("line without vat", remover(["lines", 0, "vat"]), False),
    ("line without description", remover(["lines", 0, "description"]), False),
    ("line without quantity", remover(["lines", 0, "quantity"]), False),
    # Text members.
    ("description null", line("description", None), True),
    ("description number", line("description", 42), True),
    ("description false", line("description", False), True),
    ("description array", line("description", ["a"]), False),
    ("unit object", line("unit", {}), False),
    ("unit number", line("unit", 5), True),
    ("category null", line("category", None), True),
    # Amounts.
    ("quantity with comma", line("quantity", "1,5"), True),
    ("quantity with surrounding blanks", line("quantity", " 2\t"), True),
    ("quantity integer number", line("quantity", 2), True),
    ("quantity decimal number", line("quantity", 2.5), True),
    ("quantity zero (validation's business)", line("quantity", "0"), True),
    ("quantity largest text", line("quantity", "999999999.9999"), True),
    ("quantity ten digits", line("quantity", "1234567890"), False),
    ("quantity ten-digit number", line("quantity", 1000000000), False),
    ("quantity five decimals", line("quantity", "1.23456"), False),
    ("quantity with thousands separator", line("quantity", "1.234,56"), False),
    ("quantity with sign", line("quantity", "-1"), False),
    ("quantity negative number", line("quantity", -1), False),
    ("quantity empty", line("quantity", ""), False),
    ("quantity blank inside", line("quantity", "1 000"), False),
    ("quantity true", line("quantity", True), False),
    ("quantity null", line("quantity", None), False),
    ("price with point", line("price", "12.5"), True),
    ("price separator without decimals", line("price", "12."), False),
    ("price object", line("price", {}), False),
    # Integers.
    ("vat as string", line("vat", "19"), True),
    ("vat string with blanks and sign", line("vat", "  -7"), True),
    ("vat string with plus", line("vat", "+19"), True),
    ("vat string with trailing blank", line("vat", "19 "), False),
    ("vat string with fraction", line("vat", "19.0"), False),
    ("vat fraction", line("vat", 19.5), False),
    ("vat hexadecimal", line("vat", "0x13"), False),
    ("vat largest 32-bit", line("vat", 2147483647), True),
    ("vat one beyond", line("vat", 2147483648), False),
    ("vat smallest 32-bit", line("vat", -2147483648), True),
    ("vat string one below", line("vat", "-2147483649"), False),
    ("vat string one beyond", line("vat", "2147483648"), False),
    ("vat string with leading zeros", line("vat", "0002147483647"), True),
    ("vat true", line("vat", True), True),
    ("vat false", line("vat", False), True),
    ("vat null", line("vat", None), False),
    ("vat empty string", line("vat", ""), False),
]


def thousand_lines(count):
    def change(document):
        document["lines"] = [dict(document["lines"][0]) for _ in range(count)]
    return change


CASES += [
    ("1000 lines", thousand_lines(1000), True),
    ("1001 lines", thousand_lines(1001), False),
    # A version 1 draft reads none of the second version's members.
    ("version 1 ignores charges of any kind", setter(["charges"], "x"), True),
    ("version 1 ignores attachments of any kind", setter(["attachments"], [5, {"file": {}}]), True),
    ("version 1 ignores notes of any kind", setter(["notes"], {"text": []}), True),
    ("version 1 ignores version 2 line members",
     lambda d: d["lines"][0].update(charges=5, price_quantity="x", note={}), True),
    ("version 1 refuses a negative quantity", line("quantity", "-2"), False),
]


def charge(index, member, value):
    return setter(["charges", index, member], value)


def line_charge(member, value):
    return setter(["lines", 2, "charges", 0, member], value)


def charges(count):
    def change(document):
        document["charges"] = [dict(document["charges"][0]) for _ in range(count)]
    return change


# (name, change to the version 2 sample, whether the program reads the result). Line 2 of
# the sample has one allowance; the document has an allowance and a charge.
VERSION2_CASES = [
    ("version 2 sample", lambda d: None, True),
    ("version 2 as string", setter(["version"], " +2"), True),
    ("version 1 reads the sample too", setter(["version"], 1), True),
    ("unknown header key and members (check's business)",
     lambda d: (d["fields"].update(buyer_plz="1"), d["lines"][0].update(rabatt="5"),
                d["charges"][0].update(rabatt="5")), True),
    # Line members.
    ("negative quantity", line("quantity", "-2"), True),
    ("negative quantity with blanks around the sign", line("quantity", " - 2.5 "), True),
    ("negative quantity as number", line("quantity", -2.5), True),
    ("quantity with two signs", line("quantity", "--2"), False),
    ("quantity sign alone", line("quantity", "-"), False),
    ("quantity plus sign", line("quantity", "+2"), False),
    ("negative price", line("price", "-1"), False),
    ("price_quantity empty counts as absent", line("price_quantity", ""), True),
    ("price_quantity blank counts as absent", line("price_quantity", " \t"), True),
    ("price_quantity null counts as absent", line("price_quantity", None), True),
    ("price_quantity number", line("price_quantity", 100), True),
    ("price_quantity true", line("price_quantity", True), False),
    ("price_quantity negative", line("price_quantity", "-1"), False),
    ("gross_price with comma", line("gross_price", "99,9"), True),
    ("gross_price five decimals", line("gross_price", "1.23456"), False),
    ("gross_price object", line("gross_price", {}), False),
    ("note number", line("note", 7), True),
    ("note object", line("note", {}), False),
    ("item_id array", line("item_id", ["a"]), False),
    ("order_line null", line("order_line", None), True),
    ("period_start false (check's business)", line("period_start", False), True),
    ("period_end object", line("period_end", {}), False),
    # Line allowances and charges.
    ("line charges empty", setter(["lines", 0, "charges"], []), True),
    ("line charges null", setter(["lines", 0, "charges"], None), False),
    ("line charges object", setter(["lines", 0, "charges"], {}), False),
    ("line charge that is a number", setter(["lines", 0, "charges"], [5]), False),
    ("line charge empty object (check's business)", setter(["lines", 0, "charges"], [{}]), True),
    ("line charge with category and vat of any kind (unknown there)",
     lambda d: d["lines"][2]["charges"][0].update(category={}, vat=[]), True),
    ("line charge amount negative", line_charge("amount", "-40"), False),
    ("line charge amount null", line_charge("amount", None), True),
    ("line charge percent with comma", line_charge("percent", "2,5"), True),
    ("line charge base thousands separator", line_charge("base", "1.000,00"), False),
    ("line charge reason array", line_charge("reason", []), False),
    ("line charge kind number", line_charge("kind", 1), True),
    ("1000 line charges",
     setter(["lines", 0, "charges"], [{"kind": "charge"}] * 1000), True),
    ("1001 line charges",
     setter(["lines", 0, "charges"], [{"kind": "charge"}] * 1001), False),
    # Document allowances and charges.
    ("document charges missing", remover(["charges"]), True),
    ("document charges empty", setter(["charges"], []), True),
    ("document charges null", setter(["charges"], None), False),
    ("document charges object", setter(["charges"], {}), False),
    ("document charge that is a string", setter(["charges"], ["x"]), False),
    ("document charge empty object (check's business)", setter(["charges"], [{}]), True),
    ("document charge vat as string", charge(0, "vat", "0"), True),
    ("document charge vat fraction", charge(0, "vat", 19.5), False),
    ("document charge vat null", charge(0, "vat", None), False),
    ("document charge vat empty", charge(0, "vat", ""), False),
    ("document charge category object", charge(0, "category", {}), False),
    ("document charge category null", charge(0, "category", None), True),
    ("document charge base blank", charge(0, "base", " "), True),
    ("document charge percent with exponent-free number", charge(0, "percent", 3), True),
    ("document charge amount with sign", charge(1, "amount", "+45"), False),
    ("1000 document charges", charges(1000), True),
    ("1001 document charges", charges(1001), False),
    ("version given as a string reads the version 2 members",
     lambda d: (d.update(version="2"), d.update(charges=None)), False),
    # The header keys of parties, payment and Skonto are fields like any other: check's
    # business, whatever they hold.
    ("payment and party keys of any value",
     lambda d: d["fields"].update(payment_means=59, skonto_days=14, skonto_percent=2.5,
                                  card_number=True, seller_endpoint_scheme=None,
                                  taxrep_vat={"a": 1}, payment_terms=[1]), True),
    ("unknown top-level member (check's business)", setter(["Attachments"], {"x": [1]}), True),
    # Attachments.
    ("attachments empty", setter(["attachments"], []), True),
    ("attachments null", setter(["attachments"], None), False),
    ("attachments object", setter(["attachments"], {}), False),
    ("attachments string", setter(["attachments"], "anlage.pdf"), False),
    ("attachment that is a string", setter(["attachments"], ["anlage.pdf"]), False),
    ("attachment that is null", setter(["attachments"], [None]), False),
    ("attachment empty object (check's business)", setter(["attachments"], [{}]), True),
    ("attachment with a file",
     setter(["attachments"], [{"file": "anlagen/zettel.pdf", "mime": "application/pdf",
                               "description": "Stundenzettel", "id": "SZ-1"}]), True),
    ("attachment with an address", setter(["attachments"], [{"uri": "https://a.example/1"}]), True),
    ("attachment members of every scalar kind (check's business)",
     setter(["attachments"], [{"file": 7, "mime": None, "description": False, "id": 1.5}]), True),
    ("attachment with unknown members (check's business)",
     setter(["attachments"], [{"uri": "https://a.example/", "seiten": [1], "x_eigen": {}}]), True),
    ("attachment file object", setter(["attachments"], [{"file": {}}]), False),
    ("attachment mime array", setter(["attachments"], [{"file": "a.pdf", "mime": ["application/pdf"]}]),
     False),
    ("attachment uri object", setter(["attachments"], [{"uri": {"href": "https://a.example/"}}]), False),
    ("100 attachments", setter(["attachments"], [{"uri": "https://a.example/"}] * 100), True),
    ("101 attachments", setter(["attachments"], [{"uri": "https://a.example/"}] * 101), False),
    # Notes.
    ("notes empty", setter(["notes"], []), True),
    ("notes null", setter(["notes"], None), False),
    ("notes object", setter(["notes"], {"text": "AGB"}), False),
    ("note that is a string", setter(["notes"], ["AGB"]), False),
    ("note empty object (check's business)", setter(["notes"], [{}]), True),
    ("note with text and subject", setter(["notes"], [{"text": "AGB", "subject": "AAI"}]), True),
    ("note members of every scalar kind (check's business)",
     setter(["notes"], [{"text": 5, "subject": None}, {"text": False, "seite": [1]}]), True),
    ("note text object", setter(["notes"], [{"text": {}}]), False),
    ("note subject array", setter(["notes"], [{"text": "AGB", "subject": ["AAI"]}]), False),
    ("100 notes", setter(["notes"], [{"text": "AGB"}] * 100), True),
    ("101 notes", setter(["notes"], [{"text": "AGB"}] * 101), False),
]

# A line's own identifier and item terms, and further means of payment: (name, change to the
# version 2 sample, whether the program reads the result).
VERSION2_CASES += [
    ("line_id number", line("line_id", 1.1), True),
    ("item texts of every scalar kind (check's business)",
     lambda d: d["lines"][0].update(item_description=None, buyer_item_id=5, standard_id=False,
                                    standard_id_scheme="0160", origin_country="Österreich",
                                    object_id="A", object_id_scheme="ABZ", accounting_reference=" "), True),
    ("standard_id object", line("standard_id", {}), False),
    ("classifications empty", line("classifications", []), True),
    ("classifications null", line("classifications", None), False),
    ("classifications object", line("classifications", {"code": "1"}), False),
    ("classification that is a string", line("classifications", ["8703"]), False),
    ("classification with unknown members (check's business)",
     line("classifications", [{"code": "8703", "scheme": "HS", "version": 2022, "rang": [1]}]), True),
    ("classification code array", line("classifications", [{"code": ["8703"]}]), False),
    ("1000 classifications", line("classifications", [{"code": "1"}] * 1000), True),
    ("1001 classifications", line("classifications", [{"code": "1"}] * 1001), False),
    ("attributes null", line("attributes", None), False),
    ("attribute that is null", line("attributes", [None]), False),
    ("attribute empty object (check's business)", line("attributes", [{}]), True),
    ("attribute value object", line("attributes", [{"name": "Farbe", "value": {"de": "rot"}}]), False),
    ("1000 attributes", line("attributes", [{"name": "a", "value": "b"}] * 1000), True),
    ("1001 attributes", line("attributes", [{"name": "a", "value": "b"}] * 1001), False),
    ("more_payment_means empty", setter(["more_payment_means"], []), True),
    ("more_payment_means null", setter(["more_payment_means"], None), False),
    ("more_payment_means object", setter(["more_payment_means"], {"iban": "DE"}), False),
    ("further means that is a string", setter(["more_payment_means"], ["58"]), False),
    ("further means of every scalar kind (check's business)",
     setter(["more_payment_means"], [{"payment_means": 58, "iban": None, "bic": True, "konto": [1]}]), True),
    ("further means member array", setter(["more_payment_means"], [{"account_name": ["A"]}]), False),
    ("100 further means", setter(["more_payment_means"], [{}] * 100), True),
    ("101 further means", setter(["more_payment_means"], [{}] * 101), False),
    ("version 1 ignores the line's item terms and further means of any kind",
     lambda d: (d.update(version=1, more_payment_means=5),
                d["lines"][0].update(classifications={}, attributes=5, line_id=[])), True),
]

# Texts for extract beyond the bundled ones: no text, and texts whose values need escapes
# or conflict.
EXTRA_TEXTS = {
    "leer.txt": "",
    "sonderzeichen.txt": (
        "Rechnungsnummer: R\"1\\2\n"
        "Ansprechpartner: Eva \"Evi\" Back\\slash\t \u0001Ende\n"
        "Kunde:\nA \"B\" & C\nWeg\t1\n12345 Stadt \u00e4\u00f6\u00fc \U0001F600\n"
        "1 Tisch \"Eiche\" \\ massiv 2 Stk 10,00 19 % 20,00 EUR\n"),
    "widerspruch.txt": (
        "Rechnungsnummer R-1\nRechnungs-Nr. R-2\n"
        "1 Beratung 2 Std 100,00 19 % 200,01 EUR\n"),
}


def documented_man_page_keys():
    """The field keys that the manual page lists as tags under its header fields."""
    with open(MAN_PAGE, encoding="ascii") as f:
        source = f.read()
    section = source.split('\n.SS "Header fields"\n', 1)[1].split("\n.SS ", 1)[0]
    keys = set()
    for tag in re.findall(r"^\.TP\n\.BR? (.*)$", section, re.MULTILINE):
        keys.update(re.findall(r"[a-z][a-z0-9_]*", tag))
    return keys


class DraftSchemaTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.runner = QuittorRunner(BINARY)
        cls.sample = read_json(os.path.join(EXAMPLES, "entwurf.json"))

    @classmethod
    def tearDownClass(cls):
        cls.runner.close()

    def test_is_a_valid_2020_12_schema(self):
        schema = read_json(SCHEMA)
        self.assertEqual("https://json-schema.org/draft/2020-12/schema", schema["$schema"])
        jsonschema.Draft202012Validator.check_schema(schema)

    def test_every_header_key_is_described_as_in_the_manual_page(self):
        fields = read_json(SCHEMA)["properties"]["fields"]["properties"]
        for key, member in fields.items():
            with self.subTest(key=key):
                self.assertTrue(member.get("description", "").strip())
        self.assertEqual(documented_man_page_keys(), set(fields))

    def test_sample_drafts_pass(self):
        paths = sorted(glob.glob(os.path.join(EXAMPLES, "*.json")))
        self.assertTrue(paths)
        for path in paths:
            with self.subTest(draft=os.path.basename(path)):
                self.assertEqual([], schema_errors(read_json(path)))

    def test_drafts_written_by_extract_pass_and_use_documented_keys(self):
        # The bundled and the extra texts must each give a draft.
        texts = sorted(glob.glob(os.path.join(EXAMPLES, "*.txt")))
        self.assertTrue(texts)
        texts += [self.runner.write_text(n, t) for n, t in EXTRA_TEXTS.items()]
        documented = set(read_json(SCHEMA)["properties"]["fields"]["properties"])
        for index, text in enumerate(texts):
            with self.subTest(text=os.path.basename(text)):
                draft = self.runner.path("entwurf-%d.json" % index)
                status, stderr = self.runner.run("extract", text, draft,
                                                 self.runner.path("treffer.txt"))
                self.assertEqual((0, ""), (status, stderr))
                document = read_json(draft)
                self.assertEqual([], schema_errors(document))
                self.assertLessEqual(set(document["fields"]), documented)
                self.assertTrue(self.runner.loads(draft))

    def test_accepts_exactly_what_the_program_reads(self):
        for index, (name, change, accepted) in enumerate(CASES):
            with self.subTest(case=name):
                document = changed(self.sample, change)
                path = self.runner.write_draft("fall-%d.json" % index, document)
                self.assertEqual(accepted, self.runner.loads(path), "program")
                self.assertEqual(accepted, not schema_errors(document), "schema")

    def test_accepts_exactly_what_the_program_reads_in_version_2(self):
        sample = read_json(os.path.join(EXAMPLES, "entwurf-v2-reverse-charge.json"))
        self.assertEqual(2, sample["version"])
        for index, (name, change, accepted) in enumerate(VERSION2_CASES):
            with self.subTest(case=name):
                document = changed(sample, change)
                path = self.runner.write_draft("fall2-%d.json" % index, document)
                self.assertEqual(accepted, self.runner.loads(path), "program")
                self.assertEqual(accepted, not schema_errors(document), "schema")

    def test_refuses_documents_that_are_no_object(self):
        for document in ([], "text", 1, None):
            with self.subTest(document=document):
                self.assertTrue(schema_errors(document))
                path = self.runner.write_draft("kein-objekt.json", document)
                self.assertFalse(self.runner.loads(path))


if __name__ == "__main__":
    SCHEMA, BINARY, EXAMPLES, MAN_PAGE = map(os.path.abspath, sys.argv[1:5])
    unittest.main(argv=sys.argv[:1], verbosity=1)
