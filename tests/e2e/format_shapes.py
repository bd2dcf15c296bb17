"""The shapes of the formats ajv-formats does not know (the Format Registry's), checked with
Python's own readers of each kind of text: base64, decimal, datetime, e-mail dates, and the
HTTP grammar's tokens. `misfits(document, schema, value)` gives the places in a value whose
schema's format its text or number does not have, following references, properties and items."""

import base64
import binascii
import datetime
import decimal
import re

TOKEN = r"[!#$%&'*+\-.^_`|~0-9A-Za-z]+"
QUOTED = r'"(?:[^"\\]|\\.)*"'
MEDIA_RANGE = re.compile(rf"{TOKEN}/{TOKEN}(?:[ \t]*;[ \t]*(?:{TOKEN}=(?:{TOKEN}|{QUOTED}))?)*")
HTTP_DATE = re.compile(r"(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d{2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
                       r"\d{4} \d{2}:\d{2}:\d{2} GMT")
MONTHS = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split()
DAYS = "Mon Tue Wed Thu Fri Sat Sun".split()
DECIMAL128 = decimal.Context(prec=34, Emax=6144, Emin=-6143, traps=[decimal.Inexact, decimal.Overflow])


def decodes(text, altchars=None):
    try:
        base64.b64decode(text, altchars=altchars, validate=True)
        return True
    except (binascii.Error, ValueError):
        return False


def is_base64(text):
    return len(text) % 4 == 0 and decodes(text)


def is_base64url(text):
    digits = text.rstrip("=")
    if len(digits) % 4 == 1 or (digits != text and len(text) % 4) or len(text) - len(digits) > 2:
        return False
    return decodes(digits + "=" * (-len(digits) % 4), altchars=b"-_")


def is_http_date(text):
    match = HTTP_DATE.fullmatch(text)
    if not match:
        return False
    try:
        moment = datetime.datetime(int(text[12:16]), MONTHS.index(match.group(2)) + 1, int(text[5:7]),
                                   int(text[17:19]), int(text[20:22]), int(text[23:25]))
    except ValueError:
        return False
    return DAYS[moment.weekday()] == match.group(1)


def is_local(text, pattern, reader):
    if not re.fullmatch(pattern, text):
        return False
    try:
        reader(text)
        return True
    except ValueError:
        return False


def is_decimal128(text):
    if not re.fullmatch(r"-?[0-9]+(\.[0-9]+)?", text):
        return False
    try:
        DECIMAL128.create_decimal(text)
        return True
    except (decimal.Inexact, decimal.Overflow):
        return False


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def is_integer_within(low, high):
    return lambda value: is_number(value) and float(value).is_integer() and low <= value <= high


def is_sf_decimal(value):
    if not is_number(value):
        return False
    exact = decimal.Decimal(repr(value))
    return exact.as_tuple().exponent >= -3 and abs(exact) < 10 ** 12


# By format, by the JSON type of the value: the check of its shape.
SHAPES = {
    "byte": {str: is_base64},
    "base64url": {str: is_base64url},
    "sf-binary": {str: lambda text: len(text) >= 2 and text[0] == text[-1] == ":" and is_base64(text[1:-1])},
    "decimal": {str: lambda text: re.fullmatch(r"-?[0-9]+(\.[0-9]+)?", text) is not None, "number": is_number},
    "decimal128": {str: is_decimal128, "number": is_number},
    "date-time-local": {str: lambda text: is_local(text, r"\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\.\d+)?",
                                                   datetime.datetime.fromisoformat)},
    "time-local": {str: lambda text: is_local(text, r"\d{2}:\d{2}:\d{2}(\.\d+)?", datetime.time.fromisoformat)},
    "http-date": {str: is_http_date},
    "char": {str: lambda text: len(text) == 1},
    "media-range": {str: lambda text: MEDIA_RANGE.fullmatch(text) is not None},
    "sf-token": {str: lambda text: re.fullmatch(r"[A-Za-z*][!#$%&'*+\-.^_`|~0-9A-Za-z:/]*", text) is not None},
    "sf-string": {str: lambda text: re.fullmatch(r"[\x20-\x7e]*", text) is not None},
    "sf-boolean": {"boolean": lambda value: isinstance(value, bool)},
    "sf-integer": {"number": is_integer_within(-999999999999999, 999999999999999)},
    "sf-decimal": {"number": is_sf_decimal},
    "double-int": {"number": is_integer_within(-2 ** 53, 2 ** 53)},
    "int8": {"number": is_integer_within(-2 ** 7, 2 ** 7 - 1)},
    "int16": {"number": is_integer_within(-2 ** 15, 2 ** 15 - 1)},
    "uint8": {"number": is_integer_within(0, 2 ** 8 - 1)},
    "uint16": {"number": is_integer_within(0, 2 ** 16 - 1)},
    "uint32": {"number": is_integer_within(0, 2 ** 32 - 1)},
    "uint64": {"number": is_integer_within(0, 2 ** 64 - 1)},
    "unixtime": {"number": is_number},
}


def kind(value):
    if isinstance(value, bool):
        return "boolean"
    if is_number(value):
        return "number"
    return str if isinstance(value, str) else None


def resolve(document, schema):
    seen = 0
    while isinstance(schema, dict) and "$ref" in schema and seen < 64:
        node = document
        for token in schema["$ref"].removeprefix("#/").split("/"):
            key = token.replace("~1", "/").replace("~0", "~")
            node = node[int(key)] if isinstance(node, list) else node[key]
        schema, seen = node, seen + 1
    return schema


def misfits(document, schema, value, at=""):
    """The places in the value whose schema's format it does not have, with the format."""
    schema = resolve(document, schema)
    if not isinstance(schema, dict):
        return []
    found = []
    check = SHAPES.get(schema.get("format"), {}).get(kind(value))
    if check and not check(value):
        found.append(f"{at or '/'}: {value!r} is not a {schema['format']}")
    if isinstance(value, dict):
        for name, member in value.items():
            if name in schema.get("properties", {}):
                found += misfits(document, schema["properties"][name], member, f"{at}/{name}")
    if isinstance(value, list) and "items" in schema:
        for index, item in enumerate(value):
            found += misfits(document, schema["items"], item, f"{at}/{index}")
    return found
