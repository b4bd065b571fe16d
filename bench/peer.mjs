// The peer of the xml command for bench/run: writes one of our drafts as an XRechnung CII
// document with @e-invoice-eu/core, installed by bench/run outside the source tree.
// Usage: node bench/peer.mjs PEER_DIR DRAFT OUTPUT
// The draft is mapped to the library's own invoice format and the amounts are computed
// here the way our model does (integer cents, VAT per group, half up), so both programs
// do the same work: read a draft, compute totals, write the document.

import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { resolve } from 'node:path';

const [peerDir, draftPath, outputPath] = process.argv.slice(2);
const require = createRequire(resolve(peerDir, 'package.json'));
const { InvoiceService } = require('@e-invoice-eu/core');

// Decimal text to ten-thousandths, never through binary floating point.
function tenThousandths(text) {
  const [whole, fraction = ''] = String(text).replace(',', '.').split('.');
  return BigInt(whole) * 10000n + BigInt(fraction.padEnd(4, '0'));
}

function money(cents) {
  const sign = cents < 0n ? '-' : '';
  const value = cents < 0n ? -cents : cents;
  return `${sign}${value / 100n}.${String(value % 100n).padStart(2, '0')}`;
}

function decimal(value) {
  const fraction = String(value % 10000n).padStart(4, '0').replace(/0+$/, '');
  return fraction ? `${value / 10000n}.${fraction}` : `${value / 10000n}`;
}

const draft = JSON.parse(readFileSync(draftPath, 'utf8').replace(/^\uFEFF/, ''));
const f = draft.fields;
const taxScheme = { 'cbc:ID': 'VAT' };

const groups = new Map();
const lines = draft.lines.map((line, index) => {
  const net = (tenThousandths(line.quantity) * tenThousandths(line.price) + 500000n) / 1000000n;
  const key = `${line.category}/${line.vat}`;
  const group = groups.get(key) ?? { category: line.category, rate: line.vat, net: 0n };
  group.net += net;
  groups.set(key, group);
  return {
    'cbc:ID': String(index + 1),
    'cbc:InvoicedQuantity': decimal(tenThousandths(line.quantity)),
    'cbc:InvoicedQuantity@unitCode': line.unit,
    'cbc:LineExtensionAmount': money(net),
    'cbc:LineExtensionAmount@currencyID': 'EUR',
    'cac:Item': {
      'cbc:Name': line.description,
      'cac:ClassifiedTaxCategory': {
        'cbc:ID': line.category,
        'cbc:Percent': String(line.vat),
        'cac:TaxScheme': taxScheme,
      },
    },
    'cac:Price': {
      'cbc:PriceAmount': decimal(tenThousandths(line.price)),
      'cbc:PriceAmount@currencyID': 'EUR',
    },
  };
});

let net = 0n;
let tax = 0n;
const subtotals = [...groups.values()].map((group) => {
  const groupTax = (group.net * BigInt(group.rate) + 50n) / 100n;
  net += group.net;
  tax += groupTax;
  return {
    'cbc:TaxableAmount': money(group.net),
    'cbc:TaxableAmount@currencyID': 'EUR',
    'cbc:TaxAmount': money(groupTax),
    'cbc:TaxAmount@currencyID': 'EUR',
    'cac:TaxCategory': { 'cbc:ID': group.category, 'cbc:Percent': String(group.rate), 'cac:TaxScheme': taxScheme },
  };
});

const address = (prefix) => ({
  'cbc:StreetName': f[`${prefix}_street`],
  'cbc:CityName': f[`${prefix}_city`],
  'cbc:PostalZone': f[`${prefix}_zip`],
  'cac:Country': { 'cbc:IdentificationCode': f[`${prefix}_country`] },
});

const invoice = {
  'ubl:Invoice': {
    'cbc:CustomizationID': 'urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0',
    'cbc:ProfileID': 'urn:fdc:peppol.eu:2017:poacc:billing:01:1.0',
    'cbc:ID': f.number,
    'cbc:IssueDate': f.date,
    'cbc:DueDate': f.due_date,
    'cbc:InvoiceTypeCode': '380',
    'cbc:Note': f.note,
    'cbc:DocumentCurrencyCode': f.currency,
    'cbc:BuyerReference': f.buyer_reference,
    'cac:OrderReference': { 'cbc:ID': f.order_reference },
    'cac:AccountingSupplierParty': {
      'cac:Party': {
        'cbc:EndpointID': f.seller_email,
        'cbc:EndpointID@schemeID': 'EM',
        'cac:PartyName': { 'cbc:Name': f.seller_name },
        'cac:PostalAddress': address('seller'),
        'cac:PartyTaxScheme': [{ 'cbc:CompanyID': f.seller_vat, 'cac:TaxScheme': taxScheme }],
        'cac:PartyLegalEntity': { 'cbc:RegistrationName': f.seller_name },
        'cac:Contact': {
          'cbc:Name': f.contact_name,
          'cbc:Telephone': f.contact_phone,
          'cbc:ElectronicMail': f.contact_email,
        },
      },
    },
    'cac:AccountingCustomerParty': {
      'cac:Party': {
        'cbc:EndpointID': f.buyer_email,
        'cbc:EndpointID@schemeID': 'EM',
        'cac:PartyName': { 'cbc:Name': f.buyer_name },
        'cac:PostalAddress': address('buyer'),
        'cac:PartyLegalEntity': { 'cbc:RegistrationName': f.buyer_name },
      },
    },
    'cac:Delivery': { 'cbc:ActualDeliveryDate': f.delivery_date },
    'cac:PaymentMeans': [
      {
        'cbc:PaymentMeansCode': '58',
        'cac:PayeeFinancialAccount': { 'cbc:ID': f.iban.replace(/ /g, ''), 'cbc:Name': f.account_name },
      },
    ],
    'cac:TaxTotal': [
      { 'cbc:TaxAmount': money(tax), 'cbc:TaxAmount@currencyID': 'EUR', 'cac:TaxSubtotal': subtotals },
    ],
    'cac:LegalMonetaryTotal': {
      'cbc:LineExtensionAmount': money(net),
      'cbc:LineExtensionAmount@currencyID': 'EUR',
      'cbc:TaxExclusiveAmount': money(net),
      'cbc:TaxExclusiveAmount@currencyID': 'EUR',
      'cbc:TaxInclusiveAmount': money(net + tax),
      'cbc:TaxInclusiveAmount@currencyID': 'EUR',
      'cbc:PayableAmount': money(net + tax),
      'cbc:PayableAmount@currencyID': 'EUR',
    },
    'cac:InvoiceLine': lines,
  },
};

const quiet = { log() {}, warn() {}, error: console.error };
const xml = await new InvoiceService(quiet).generate(invoice, { format: 'XRECHNUNG-CII', lang: 'de-de' });
writeFileSync(outputPath, xml);
