"""Runs `zarvane generate data` over a table of command lines and judges what it writes with
readers we did not write: Python's json for JSON output and PyYAML for YAML output, and
python-jsonschema for the values of keywords that are easy to miss. Each case checks the
exit status, the printed message and the file left behind (none on error).

Usage: generate_data_check.py ZARVANE_BINARY
"""

import json
import os
import re
import subprocess
import sys
import tempfile

import yaml
from jsonschema import Draft4Validator, Draft202012Validator

DOCUMENT = """\
openapi: 3.0.3
info: {title: Pets, version: '1'}
paths:
  /pets:
    get:
      responses:
        '200':
          description: ok
          content:
            application/json:
              schema: {$ref: '#/components/schemas/Pet'}
components:
  schemas:
    Count: {type: integer}
    Flag: {type: boolean, enum: [true]}
    Pet:
      type: object
      required: [id, name]
      properties:
        id: {type: integer, minimum: 1, maximum: 9}
        name: {type: string, minLength: 1, maxLength: 8}
        tag: {type: string, enum: [cat, dog]}
    Loop:
      type: object
      required: [next]
      properties:
        next: {$ref: '#/components/schemas/Loop'}
    Never: {enum: [1, 2], not: {enum: [1, 2]}}
    Emails:
      type: array
      maxItems: 2147483647
      items: {type: string, minLength: 3, maxLength: 70254592}
"""

# Keywords a value must meet that no part draws for: an empty enum, which accepts nothing,
# and what a present property demands.
KEYWORDS = """\
openapi: 3.1.0
info: {title: Keywords, version: '1'}
paths: {}
components:
  schemas:
    Nothing: {type: string, enum: []}
    RequiredNothing:
      type: object
      required: [action]
      properties:
        action: {type: string, enum: []}
    ItemsNothing: {type: array, minItems: 1, items: {enum: []}}
    OptionalNothing:
      type: object
      required: [id]
      properties:
        id: {type: integer}
        action: {type: string, enum: []}
        note: {type: string, maxLength: 4}
    NoItems: {type: array, items: {enum: []}}
    AnyOfNothing:
      anyOf: [{enum: []}, {type: integer, minimum: 1, maximum: 3}]
    OneOfNothing:
      oneOf: [{type: string, enum: []}, {type: boolean}]
    Chain:
      type: object
      required: [a]
      dependentRequired: {a: [b], b: [c]}
      maxProperties: 3
      properties: {a: {type: integer}, b: {type: integer}, c: {type: integer}}
    OptionalChain:
      type: object
      dependentRequired: {a: [b], b: [c]}
      maxProperties: 3
      properties: {a: {type: integer}, b: {type: integer}, c: {type: integer}, d: {type: integer}}
    RequiredDependentSchema:
      type: object
      required: [kind]
      properties: {kind: {type: string}, size: {type: integer}}
      dependentSchemas:
        kind: {required: [size], properties: {size: {minimum: 10, maximum: 12}}}
    OptionalDependentSchema:
      type: object
      maxProperties: 2
      properties: {card: {type: string}, billing: {type: string}, note: {type: string}}
      dependentSchemas:
        card: {required: [billing]}
    # Two alternatives that extend one base alike, but for a card one of them requires more
    # of: only a card without the optional member fits one alone.
    Payment:
      oneOf:
      - $ref: '#/components/schemas/CardPayment'
      - $ref: '#/components/schemas/SignedCardPayment'
    PaymentBase:
      type: object
      required: [id]
      properties: {id: {type: string}, amount: {type: integer}}
    CardPayment:
      allOf:
      - $ref: '#/components/schemas/PaymentBase'
      - required: [card]
        properties:
          card:
            type: object
            required: [number]
            properties: {number: {type: string}, signature: {type: string}}
    SignedCardPayment:
      allOf:
      - $ref: '#/components/schemas/PaymentBase'
      - required: [card]
        properties:
          card:
            type: object
            required: [number, signature]
            properties: {number: {type: string}, signature: {type: string}}
    # Alternatives that accept the same values: none fits alone.
    Twins:
      oneOf:
      - $ref: '#/components/schemas/CardPayment'
      - $ref: '#/components/schemas/CardPayment'
    # Alternatives that compose one base and differ only in an optional member: an item fits
    # one alone only with it, which oneOf demands whatever the budget (400 items spend it).
    KindBase:
      type: object
      required: [id]
      properties: {id: {type: string, maxLength: 4}}
    KindA:
      allOf:
      - $ref: '#/components/schemas/KindBase'
      - properties: {kind: {enum: [a]}}
    KindB:
      allOf:
      - $ref: '#/components/schemas/KindBase'
      - properties: {kind: {enum: [b]}}
    Kinds:
      type: array
      minItems: 400
      items:
        oneOf: [{$ref: '#/components/schemas/KindA'}, {$ref: '#/components/schemas/KindB'}]
    # Three alternatives told apart only by what an optional object requires.
    Suggestions:
      type: array
      minItems: 400
      items:
        oneOf:
        - type: object
          properties: {options: {type: object, required: [term], properties: {term: {type: string}}}}
        - type: object
          properties: {options: {type: object, required: [phrase], properties: {phrase: {type: string}}}}
        - type: object
          properties: {options: {type: object, required: [size], properties: {size: {type: integer}}}}
    # What required beside a $ref demands.
    Order:
      type: object
      required: [price]
      properties:
        price: {$ref: '#/components/schemas/Price', required: [amount, currency]}
    Price: {type: object, properties: {amount: {type: integer}, currency: {type: string}}}
"""
KEYWORD_DOCUMENT = yaml.safe_load(KEYWORDS)

# Alternatives that state no type, told apart only by what they say of objects, arrays or
# strings: a value of any other type (an integer, say) fits all of them. The same schemas in
# 3.0 and 3.1.
UNTYPED_ALTERNATIVES = """\
    ByRequired:
      oneOf:
      - required: [a]
        properties: {a: {type: string}}
      - required: [b]
        properties: {b: {type: string}}
    ByRequiredOnly:
      oneOf: [{required: [a]}, {required: [b]}, {required: [c]}]
    ByProperties:
      oneOf:
      - properties: {a: {type: string}}
        additionalProperties: false
      - properties: {a: {type: integer}}
        additionalProperties: false
    ByMemberCount:
      oneOf: [{minProperties: 2}, {maxProperties: 1}]
    ByItemCount:
      oneOf: [{minItems: 2}, {maxItems: 1}]
    ByLength:
      oneOf: [{minLength: 3}, {maxLength: 2}]
    ByContains:
      oneOf: [{contains: {type: string}}, {contains: {type: integer}}]
    BesideTyped:
      oneOf: [{type: integer}, {required: [a]}]
    Droplet:
      type: object
      required: [droplet]
      properties:
        droplet:
          oneOf:
          - required: [droplet]
            properties: {droplet: {type: object, properties: {id: {type: integer}}}}
          - required: [droplets]
            properties: {droplets: {type: array, items: {type: object}}}
    Nested:
      type: array
      minItems: 3
      items:
        oneOf:
        - $ref: '#/components/schemas/ByRequired'
        - required: [c]
          minProperties: 2
"""
UNTYPED = {version: f"openapi: {version}\ninfo: {{title: Untyped, version: '1'}}\npaths: {{}}\ncomponents:\n"
           f"  schemas:\n{UNTYPED_ALTERNATIVES}" for version in ("3.0.3", "3.1.0")}

# Schemas with a discriminator, the same in 3.0 and 3.1: a oneOf with a mapping (whose keys are
# not the alternatives' names, one entry to a schema that is not there and one to another
# document) and an anyOf without one, and the other way round, whose alternatives leave the
# property a plain string, say nothing of it, or hold it to the mapping's key themselves; such
# schemas in a property, as array items, written in place, through a $ref and reached through an allOf; a base schema with a
# discriminator and no alternatives, extended through allOf by its subtypes, one of them mapped;
# a mapping whose key its alternative's own enum contradicts, and an alternative closed to the
# property; and bases with a discriminator and
# no alternatives, whose values are made from the schemas they select (extending them, or named
# by a mapping, one of which is of another type), wherever they stand, or from themselves.
DISCRIMINATED_SCHEMAS = """\
    Password:
      type: object
      required: [method, password]
      properties:
        method: {type: string}
        password: {type: string, minLength: 1}
    Code:
      type: object
      required: [method, code]
      properties:
        method: {type: string}
        code: {type: string, pattern: '^[0-9]{6}$'}
    Link:
      type: object
      required: [url]
      properties:
        url: {type: string}
    Totp:
      type: object
      required: [method, totp]
      properties:
        method: {type: string, enum: [totp]}
        totp: {type: integer}
    Mapped:
      oneOf:
      - $ref: '#/components/schemas/Password'
      - $ref: '#/components/schemas/Code'
      - $ref: '#/components/schemas/Link'
      - $ref: '#/components/schemas/Totp'
      discriminator:
        propertyName: method
        mapping:
          password: '#/components/schemas/Password'
          code: Code
          totp: '#/components/schemas/Totp'
          missing: '#/components/schemas/Missing'
          elsewhere: 'other.yaml#/components/schemas/Link'
    Named:
      anyOf:
      - $ref: '#/components/schemas/Password'
      - $ref: '#/components/schemas/Code'
      - $ref: '#/components/schemas/Link'
      discriminator: {propertyName: method}
    Holder:
      type: object
      required: [login, logins, inline]
      properties:
        login: {$ref: '#/components/schemas/Mapped'}
        logins:
          type: array
          minItems: 2
          items: {$ref: '#/components/schemas/Named'}
        inline:
          oneOf:
          - $ref: '#/components/schemas/Password'
          - {$ref: '#/components/schemas/Code', description: by code}
          discriminator: {propertyName: method, mapping: {pw: Password}}
    Extended:
      allOf:
      - $ref: '#/components/schemas/Mapped'
      - type: object
        properties: {note: {type: string}}
    Alias: {$ref: '#/components/schemas/Mapped'}
    Shape:
      type: object
      required: [shape]
      properties: {shape: {type: string}}
      discriminator: {propertyName: shape, mapping: {circle: Circle}}
    Circle:
      allOf:
      - $ref: '#/components/schemas/Shape'
      - required: [radius]
        properties: {radius: {type: number}}
    Square:
      allOf:
      - $ref: '#/components/schemas/Shape'
      - required: [side]
        properties: {side: {type: number}}
    Shapes:
      type: array
      minItems: 2
      items:
        oneOf: [{$ref: '#/components/schemas/Circle'}, {$ref: '#/components/schemas/Square'}]
    Pin:
      type: object
      required: [method, pin]
      properties:
        method: {type: string, enum: [PIN]}
        pin: {type: integer}
    Contradicted:
      oneOf: [{$ref: '#/components/schemas/Password'}, {$ref: '#/components/schemas/Pin'}]
      discriminator: {propertyName: method, mapping: {pin: Pin}}
    Vehicle:
      type: object
      required: [kind]
      properties: {kind: {type: string}}
      discriminator: {propertyName: kind}
    Car:
      allOf:
      - $ref: '#/components/schemas/Vehicle'
      - required: [doors]
        properties: {doors: {type: integer}}
    Bike:
      allOf:
      - $ref: '#/components/schemas/Vehicle'
      - required: [gears]
        properties: {gears: {type: integer}}
    Garage:
      type: object
      required: [main, vehicles]
      properties:
        main:
          allOf: [{$ref: '#/components/schemas/Vehicle'}]
          description: the one in front
        vehicles:
          type: array
          minItems: 2
          items: {$ref: '#/components/schemas/Vehicle'}
    Lone:
      type: object
      properties: {kind: {type: string}}
      discriminator: {propertyName: kind}
    Labelled:
      type: object
      required: [kind]
      properties: {kind: {type: string}}
      discriminator: {propertyName: kind, mapping: {text: Label, code: Coded}}
    Label: {type: string}
    Coded:
      type: object
      required: [code]
      properties: {code: {type: integer}}
    AnyMapped:
      anyOf: [{$ref: '#/components/schemas/Password'}, {$ref: '#/components/schemas/Link'}]
      discriminator:
        propertyName: method
        mapping: {pass: Password, url: '#/components/schemas/Link', gone: '#/components/schemas/Missing'}
    NamedOne:
      oneOf: [{$ref: '#/components/schemas/Password'}, {$ref: '#/components/schemas/Code'}]
      discriminator: {propertyName: method}
    Picks:
      type: array
      minItems: 2
      items:
        anyOf: [{$ref: '#/components/schemas/Password'}, {$ref: '#/components/schemas/Link'}]
        discriminator: {propertyName: method, mapping: {pass: Password}}
    Shut:
      type: object
      required: [code]
      properties: {code: {type: integer}}
      additionalProperties: false
    Closing:
      oneOf: [{$ref: '#/components/schemas/Password'}, {$ref: '#/components/schemas/Shut'}]
      discriminator: {propertyName: method}
"""
# In 3.1 also an alternative that allows null, whose values hold the property all the same: a
# null would name no alternative.
NULLABLE_ALTERNATIVE = """\
    Sms:
      type: [object, "null"]
      required: [method, phone]
      properties:
        method: {type: string}
        phone: {type: string}
    WithNull:
      oneOf: [{$ref: '#/components/schemas/Password'}, {$ref: '#/components/schemas/Sms'}]
      discriminator: {propertyName: method}
"""
DISCRIMINATED = {version: f"openapi: {version}\ninfo: {{title: Discriminated, version: '1'}}\npaths: {{}}\n"
                 f"components:\n  schemas:\n{DISCRIMINATED_SCHEMAS}{extra}"
                 for version, extra in (("3.0.3", ""), ("3.1.0", NULLABLE_ALTERNATIVE))}
# The component each value of a discriminator leads to.
MAPPED = {"password": "Password", "code": "Code", "Link": "Link", "totp": "Totp"}
NAMED = {"Password": "Password", "Code": "Code", "Link": "Link"}
SHAPES = {"circle": "Circle", "Square": "Square"}
VEHICLES = {"Car": "Car", "Bike": "Bike"}


def validator_for(document, pointer):
    """python-jsonschema's validator of the schema at the pointer, inside the document: draft 4
    for 3.0, which ignores the keywords beside a "$ref" as 3.0 does, 2020-12 for 3.1."""
    dialect = Draft4Validator if str(document["openapi"]).startswith("3.0") else Draft202012Validator
    return dialect({**document, "$ref": "#" + pointer})


def discriminated(name, count, text, objects, every=False):
    """count values of the schema, each valid by python-jsonschema, in which every object that
    `objects` finds (with its discriminator's property and the components its values lead to)
    holds a value that leads to a component, and is valid against that very component; with
    `every`, each of those components is met."""
    document = yaml.safe_load(text)
    whole = validator_for(document, SCHEMAS + name)
    alternatives = {}
    met = set()
    led = set()

    # Judged only once the whole value is valid, so that the objects are where the schema puts them.
    def holds(value):
        for found, property, keys in objects(value):
            led.update(keys.values())
            key = found.get(property) if isinstance(found, dict) else None
            if key not in keys:
                return False
            component = keys[key]
            met.add(component)
            if component not in alternatives:
                alternatives[component] = validator_for(document, SCHEMAS + component)
            if not alternatives[component].is_valid(found):
                return False
        return True

    return lambda values: (isinstance(values, list) and len(values) == count
                           and all(whole.is_valid(value) and holds(value) for value in values)
                           and (not every or met == led))


def at_top(property, keys):
    return lambda value: [(value, property, keys)]


DISCRIMINATED_OBJECTS = {
    "Mapped": at_top("method", MAPPED),
    "Named": at_top("method", NAMED),
    "Holder": lambda value: ([(value.get("login"), "method", MAPPED), (value.get("inline"), "method",
                                                                         {"pw": "Password", "Code": "Code"})]
                             + [(each, "method", NAMED) for each in value.get("logins", [None])]),
    "Extended": at_top("method", MAPPED),
    "Alias": at_top("method", MAPPED),
    "Circle": at_top("shape", {"circle": "Circle"}),
    "Square": at_top("shape", {"Square": "Square"}),
    "Shapes": lambda value: [(each, "shape", SHAPES) for each in value],
    # The alternative whose enum contradicts the mapping's key keeps a value it accepts.
    "Contradicted": at_top("method", {"Password": "Password", "PIN": "Pin"}),
    "WithNull": at_top("method", {"Password": "Password", "Sms": "Sms"}),
    # A base with a discriminator and no alternatives: values of the schemas its mapping names,
    # or without one of those extending it, wherever it stands; itself when it has none. A
    # mapping target of another type than the base's is passed over.
    "Shape": at_top("shape", {"circle": "Circle"}),
    "Vehicle": at_top("kind", VEHICLES),
    "Garage": lambda value: [(value.get("main"), "kind", VEHICLES)]
                            + [(each, "kind", VEHICLES) for each in value.get("vehicles", [None])],
    "Lone": at_top("kind", {"Lone": "Lone"}),
    "Labelled": at_top("kind", {"code": "Coded"}),
    # An anyOf with a mapping and a oneOf without one, at the top, and an anyOf written in
    # place as array items.
    "AnyMapped": at_top("method", {"pass": "Password", "url": "Link"}),
    "NamedOne": at_top("method", {"Password": "Password", "Code": "Code"}),
    "Picks": lambda value: [(each, "method", {"pass": "Password", "Link": "Link"}) for each in value],
    # An alternative closed to the property gets values without it.
    "Closing": at_top("method", {"Password": "Password", None: "Shut"}),
}
# Where each of them is met among the values.
EVERY_LED = {"Vehicle", "Garage", "AnyMapped", "NamedOne", "Picks", "Closing"}

# Objects, arrays, strings and numbers whose schemas name no type, as frameworks write them, at
# the top of a schema, in properties and in items, some told only by a format; and schemas whose
# keywords speak of two kinds, which keep the value of a schema that accepts anything (42) unless
# it lies outside their bounds of numbers.
UNTYPED_KINDS_SCHEMAS = """\
    Body:
      required: [id, tags, title, owner]
      properties:
        id: {type: integer}
        tags: {minItems: 1, items: {maxLength: 4}}
        title: {minLength: 1, maxLength: 8}
        owner:
          required: [name]
          properties: {name: {type: string}}
      additionalProperties: false
    Rows:
      minItems: 1
      items:
        required: [a]
        properties: {a: {type: string}}
    Word: {pattern: '^[a-z]+$'}
    Short: {maxLength: 3}
    Count: {minimum: 20, maximum: 25}
    Either: {properties: {a: {type: string}}, maxLength: 2}
    Stamp: {format: date-time}
    Key: {format: uuid}
    Small: {minimum: 1, minLength: 1}
    Large: {minimum: 100, minLength: 1}
    Grid:
      minItems: 1
      items: {minItems: 1, items: {maxLength: 3}}
    Whole: {format: int32, minimum: 50}
"""
UNTYPED_KINDS = {version: f"openapi: {version}\ninfo: {{title: Kinds, version: '1'}}\npaths: {{}}\n"
                 f"components:\n  schemas:\n{UNTYPED_KINDS_SCHEMAS}" for version in ("3.0.3", "3.1.0")}


DATE_TIME = r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d(\.\d+)?(Z|[+-]\d\d:\d\d)"


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


# Each schema's values by kind, wherever the schema without a type stands.
KINDS = {
    "Body": lambda value: (isinstance(value, dict) and isinstance(value["tags"], list)
                           and all(isinstance(tag, str) for tag in value["tags"])
                           and isinstance(value["title"], str) and isinstance(value["owner"], dict)),
    "Rows": lambda value: isinstance(value, list) and all(isinstance(row, dict) and "a" in row for row in value),
    "Word": lambda value: isinstance(value, str),
    "Short": lambda value: isinstance(value, str),
    "Count": is_number,
    "Either": lambda value: value == 42,
    "Stamp": lambda value: isinstance(value, str) and bool(re.fullmatch(DATE_TIME, value)),
    "Key": lambda value: isinstance(value, str) and bool(re.fullmatch(r"[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}", value)),
    # Keywords of numbers and strings: 42 where it meets the bounds, else a number within them.
    "Small": lambda value: value == 42,
    "Large": lambda value: is_number(value) and value >= 100,
    # An array of them as items, and an integer for a format of integers within its bounds.
    "Grid": lambda value: (isinstance(value, list)
                           and all(isinstance(row, list) and all(isinstance(each, str) for each in row)
                                   for row in value)),
    "Whole": lambda value: isinstance(value, int) and not isinstance(value, bool) and 50 <= value < 2 ** 31,
}


def of_kind(name, count, text):
    """count values of the schema, each valid by python-jsonschema and of the kind its keywords
    speak of."""
    validator = validator_for(yaml.safe_load(text), SCHEMAS + name)
    return lambda values: (isinstance(values, list) and len(values) == count
                           and all(validator.is_valid(value) and KINDS[name](value) for value in values))


# Objects whose required member nests the next level's, 65 levels from Level0 to Level64,
# without any recursion.
DEEP = "openapi: 3.1.0\ninfo: {title: Deep, version: '1'}\npaths: {}\ncomponents:\n  schemas:\n" + "".join(
    f"    Level{level}: {{type: object, required: [next], properties: {{next: {{$ref: '#/components/schemas/"
    f"Level{level + 1}'}}}}}}\n" for level in range(64)) + "    Level64: {type: object}\n"

# References in a chain, 500 links from Link0 to Link500, each a schema the validator that
# checks the values nests two deep: from Link1 on they fit within its limit.
CHAIN = "openapi: 3.1.0\ninfo: {title: Chain, version: '1'}\npaths: {}\ncomponents:\n  schemas:\n" + "".join(
    f"    Link{link}: {{$ref: '#/components/schemas/Link{link + 1}'}}\n" for link in range(500)
) + "    Link500: {type: string, enum: [end]}\n"

# Fans of alternatives, each component of a level a oneOf of both of the next level's, so
# that 2^level paths lead to a level's components. In Alike0A to Alike8B the last level's
# alike objects leave no value that fits one alternative alone; in Apart0A to Apart12B each
# component requires a member of its own name, which tells the alternatives apart.
def fan(prefix, levels, last, own=lambda name: ""):
    text = f"openapi: 3.1.0\ninfo: {{title: {prefix} fan, version: '1'}}\npaths: {{}}\ncomponents:\n  schemas:\n"
    for level in range(levels):
        for name in (f"{prefix}{level}A", f"{prefix}{level}B"):
            text += (f"    {name}: {{{own(name)}oneOf: [{{$ref: '#/components/schemas/{prefix}{level + 1}A'}}, "
                     f"{{$ref: '#/components/schemas/{prefix}{level + 1}B'}}]}}\n")
    return text + "".join(f"    {prefix}{levels}{k}: {{{own(prefix + str(levels) + k)}{last}}}\n" for k in "AB")


# Fans 12 wide: each component of a level requires a member beside its oneOf of all the next
# level's components. In Wide the members' names tell the alternatives apart, 3 levels deep
# (the validators that judge the values try every path);
# in WideAlike every member is named "own" and the last level's are alike objects, so no
# value fits one alternative alone, 4 levels deep.
def wide_fan(prefix, levels, own):
    text = f"openapi: 3.1.0\ninfo: {{title: {prefix} fan, version: '1'}}\npaths: {{}}\ncomponents:\n  schemas:\n"
    for level in range(levels + 1):
        for k in range(12):
            name = own(level, k)
            text += (f"    {prefix}{level}_{k}: {{type: object, required: [{name}], properties: {{{name}: "
                     f"{{type: string, maxLength: 4}}}}")
            if level < levels:
                text += ", oneOf: [" + ", ".join(f"{{$ref: '#/components/schemas/{prefix}{level + 1}_{j}'}}"
                                                  for j in range(12)) + "]"
            text += "}\n"
    return text


ALIKE = fan("Alike", 8, "type: object")
WIDE = wide_fan("Wide", 3, lambda level, k: f"m{level}_{k}")
WIDE_ALIKE = wide_fan("WideAlike", 4, lambda level, k: "own")
APART = fan("Apart", 12, "",
            lambda name: f"type: object, required: [{name}], properties: {{{name}: {{type: string}}}}, ")


# Event streams: 48 kinds of event objects, each told by the "const" of its "event" and holding
# the object its group speaks of, under a oneOf of six groups, each a oneOf of its kinds
# (Events), and under one oneOf of all of them (FlatEvents); the run's kinds once more, told by
# the "const" of a member's member (MetaEvents). Each object names its own kind by
# a "const" too, and a paused run is never also expired: the draws of "paused" and "expired"
# that meet are mended within the kind the value takes, which the other kinds' refusals of
# its "event" and "data/object" must not hide.
def event_stream():
    objects = ["thread", "run", "step", "message", "delta", "error"]
    kinds = {name: [f"{name}.{index}" for index in range(8)] for name in objects}

    def one_of(names):
        return "{oneOf: [" + ", ".join(f"{{$ref: '#/components/schemas/{name}'}}" for name in names) + "]}"

    text = "openapi: 3.1.0\ninfo: {title: Events, version: '1'}\npaths: {}\ncomponents:\n  schemas:\n"
    for name, events in kinds.items():
        text += (f"    {name}: {{type: object, required: [id, object], properties: {{id: {{type: string}}, "
                 f"object: {{const: {name}}}, paused: {{type: boolean}}, expired: {{type: boolean}}}}, "
                 f"not: {{required: [paused, expired]}}}}\n")
        for event in events:
            text += (f"    {event}: {{type: object, required: [event, data], properties: {{event: {{type: string, "
                     f"const: {event}}}, data: {{$ref: '#/components/schemas/{name}'}}}}}}\n")
        text += f"    {name}Events: {one_of(events)}\n"
    text += f"    Events: {one_of(name + 'Events' for name in objects)}\n"
    # The run's events once more, each told by the "const" of its "meta/event" instead.
    for event in kinds["run"]:
        text += (f"    meta.{event}: {{type: object, required: [meta, data], properties: {{meta: {{type: object, "
                 f"required: [event], properties: {{event: {{const: {event}}}}}}}, "
                 f"data: {{$ref: '#/components/schemas/run'}}}}}}\n")
    text += f"    MetaEvents: {one_of('meta.' + event for event in kinds['run'])}\n"
    return text + f"    FlatEvents: {one_of(event for events in kinds.values() for event in events)}\n"


EVENTS = event_stream()


# The same kinds, each also holding two or more of the objects of three groups, three or more
# of them held in a list (Holder): the search for one such value may spend its budget where
# another draw would not, which must not refuse a schema whose first values were found.
def held_events():
    held = re.sub(r"required: \[event, data\], properties: \{(.*)\}\}$",
                  lambda kind: ("required: [event, data, items], properties: {" + kind.group(1) +
                                ", items: {type: array, minItems: 2, items: {oneOf: [" +
                                ", ".join(f"{{$ref: '#/components/schemas/{name}'}}" for name in ("thread", "run", "step")) +
                                "]}}}}"),
                  EVENTS, flags=re.MULTILINE)
    return held + ("    Holder: {type: object, required: [list], properties: {list: {type: array, minItems: 3, "
                   "items: {$ref: '#/components/schemas/Events'}}}}\n")


HELD_EVENTS = held_events()


# Rings of allOf: n objects, each the next one's only allOf member, the last the first's. Each
# has an optional member of its own, an "id" that each bounds below at its own number, and
# links to the next one ("next", and "list" of them), which every member names alike; the
# links come last, so values nest as deep as the room allows. Closed members
# (additionalProperties false) leave only what all of them name.
def ring(n, closed):
    """The document of the ring, as JSON values."""
    schemas = {}
    for i in range(n):
        following = {"$ref": f"#/components/schemas/Ring{(i + 1) % n}"}
        schemas[f"Ring{i}"] = {"type": "object", "allOf": [following], "properties": {
            f"label{i}": {"type": "string", "maxLength": 4}, "id": {"type": "integer", "minimum": i},
            "next": following, "list": {"type": "array", "items": following}}}
        if closed:
            schemas[f"Ring{i}"]["additionalProperties"] = False
    return {"openapi": "3.1.0", "info": {"title": "Ring", "version": "1"}, "paths": {},
            "components": {"schemas": schemas}}


def written_out_ring(document):
    """The ring of the document as one schema that python-jsonschema can judge by, as it follows
    an allOf cycle without end: the members' own keywords, each property checked once against
    every distinct schema the members give it, and every reference to a member one to it."""
    def to_ring(value):
        if isinstance(value, dict):
            if value.get("$ref", "").startswith("#" + SCHEMAS):
                return {"$ref": "#/$defs/Ring"}
            return {key: to_ring(each) for key, each in value.items()}
        return [to_ring(each) for each in value] if isinstance(value, list) else value
    members, properties = [], {}
    for member in document["components"]["schemas"].values():
        own = {key: value for key, value in member.items() if key != "allOf"}
        for name, schema in own.get("properties", {}).items():
            given = properties.setdefault(name, [])
            if to_ring(schema) not in given:
                given.append(to_ring(schema))
        # The names stay where "additionalProperties" reads them.
        own.pop("properties", None)
        if "additionalProperties" in member:
            own["properties"] = {name: True for name in member.get("properties", {})}
        members.append(own)
    joined = {name: given[0] if len(given) == 1 else {"allOf": given} for name, given in properties.items()}
    return {"$defs": {"Ring": {"allOf": members, "properties": joined}}, "$ref": "#/$defs/Ring"}


def ring_values(count, n, document):
    """count values of Ring0, each valid by python-jsonschema, in which some member links on.
    The schema written out must refuse, a few links down, what the last member's bound does."""
    validator = Draft202012Validator(written_out_ring(document))
    return lambda values: (not validator.is_valid({"list": [{"next": {"id": n - 2}}]})
                           and isinstance(values, list) and len(values) == count
                           and all(validator.is_valid(value) for value in values)
                           and any("next" in value or value.get("list") for value in values))


def depth(value):
    """The number of objects nested in one another down the members "next"."""
    return 1 + depth(value["next"]) if isinstance(value, dict) and "next" in value else 1


def fit(name, count, document=KEYWORD_DOCUMENT):
    """count values, each of which python-jsonschema finds valid against the schema."""
    # The schema is judged inside the document, where its references lead.
    validator = Draft202012Validator({**document, "$ref": "#" + SCHEMAS + name})
    return lambda value: (isinstance(value, list) and len(value) == count
                          and all(validator.is_valid(each) for each in value))


CONFIGS = {
    "no-section.yaml": "version: '1.0'\n",
    "max3.yaml": "version: '1.0'\ncommands:\n  generate:\n    data: {maximum: 3}\n",
    "reversed.yaml": "version: '1.0'\ncommands:\n  generate:\n    data: {minItems: 5, maxItems: 2}\n",
    "huge.yaml": "version: '1.0'\ncommands:\n  generate:\n    data:\n      minimum: 1\n      maximum: 1e400\n",
    "fraction.yaml": "version: '1.0'\ncommands:\n  generate:\n    data: {maxLength: 2.5}\n",
    "misspelt.yaml": "version: '1.0'\ncommands:\n  generate:\n    data: {maximun: 3}\n",
    "tiny.yaml": "version: '1.0'\ncommands:\n  generate:\n    data: {maxValueSize: 2}\n",
    "small.yaml": "version: '1.0'\ncommands:\n  generate:\n    data: {maxValueSize: 300}\n",
    "roomy.yaml": "version: '1.0'\ncommands:\n  generate:\n    data: {maxValueSize: 100000}\n",
}

PET = "/components/schemas/Pet"
COUNT = "/components/schemas/Count"


def is_pet(value):
    return (isinstance(value, dict) and set(value) <= {"id", "name", "tag"}
            and isinstance(value["id"], int) and 1 <= value["id"] <= 9
            and isinstance(value["name"], str) and 1 <= len(value["name"]) <= 8 and value["name"].isalpha()
            and value.get("tag", "cat") in ("cat", "dog"))


def pets(count):
    return lambda value: isinstance(value, list) and len(value) == count and all(map(is_pet, value))


def counts_within(low, high):
    # 300 draws: both ends of the range are reached, nothing beyond them.
    return lambda value: (len(value) == 300 and all(isinstance(v, int) and low <= v <= high for v in value)
                          and min(value) == low and max(value) == high)


# arguments after "generate data pets.yaml", the file written (None: none may be), its
# judge, the status, and the message printed.
CASES = [
    (["-p", PET, "-o", "pet.json"], "pet.json", is_pet, 0, ""),
    (["-p", PET, "-o", "pet.JSON", "-n", "0.5"], "pet.JSON", is_pet, 0, ""),
    (["-p", PET, "-o", "pets.yml", "-n", "3"], "pets.yml", pets(3), 0, ""),
    (["-p", PET, "-o", "two.yaml", "-n", "1.5", "-m", "text/plain; charset=utf-8"], "two.yaml", pets(2), 0, ""),
    (["-p", PET, "-o", "one.json", "-n", "1"], "one.json", is_pet, 0, ""),
    # A pointer to a reference gives values of the schema it names.
    (["-p", "/paths/~1pets/get/responses/200/content/application~1json/schema", "-o", "ref.json"],
     "ref.json", is_pet, 0, ""),
    (["-p", "/components/schemas/Flag", "-o", "many.json", "-n", "100000"], "many.json",
     lambda value: value == [True] * 100000, 0, ""),
    # Unbounded numbers: 0 to 10 alike without a configuration file and with one that has no
    # section for data, and a lone "maximum" keeps the minimum at 0.
    (["-p", COUNT, "-o", "counts.json", "-n", "300"], "counts.json", counts_within(0, 10), 0, ""),
    (["-p", COUNT, "-o", "counts.json", "-n", "300", "-c", "no-section.yaml"], "counts.json",
     counts_within(0, 10), 0, ""),
    (["-p", COUNT, "-o", "counts.json", "-n", "300", "-c", "max3.yaml"], "counts.json", counts_within(0, 3), 0, ""),
    (["-p", PET, "-o", "x.json", "-n", "0"], None, None, 1, "Quantity is not a positive number\n"),
    (["-p", PET, "-o", "x.json", "-n", "-2"], None, None, 1, "Quantity is not a positive number\n"),
    (["-p", PET, "-o", "x.json", "-n", "abc"], None, None, 1, "Quantity is not a positive number\n"),
    (["-p", PET, "-o", "x.json", "-n", "nan"], None, None, 1, "Quantity is not a positive number\n"),
    (["-p", PET, "-o", "x.json", "-n", "1e12"], None, None, 1, "Quantity is greater than 100000\n"),
    (["-p", PET, "-o", "x.json", "-n", "100000.5"], None, None, 1, "Quantity is greater than 100000\n"),
    (["-p", PET, "-o", "x.json", "-m", "pets"], None, None, 1, "Invalid MIME type\n"),
    (["-p", "components", "-o", "x.json"], None, None, 1, "Invalid JSON pointer\n"),
    (["-p", "/components/schemas/Cat", "-o", "x.json"], None, None, 1,
     "Schema not found at /components/schemas/Cat in pets.yaml\n"),
    (["-p", "/paths/~1pets", "-o", "x.json"], None, None, 1, "Node at /paths/~1pets is not a schema\n"),
    (["-p", PET, "-o", "pets.txt"], None, None, 1, "Cannot guess format for pets.txt\n"),
    # The output folder is made when missing.
    (["-p", PET, "-o", "new/pets.json"], "new/pets.json", is_pet, 0, ""),
    # A schema error names where the schema stands in the document.
    (["-p", "/components/schemas/Loop", "-o", "x.json"], None, None, 1,
     "Values nest deeper than 64 levels: the schema demands itself through required properties or non-empty "
     "arrays, so no finite value fits it at pets.yaml (24, 7)\n"),
    # A schema no value fits: nothing is written, and the keyword not met is named.
    (["-p", "/components/schemas/Never", "-o", "x.json", "-n", "3"], None, None, 1,
     "No value found that the schema accepts: the keyword \"not\" is not met by the value: Value must not "
     "match the schema of not at pets.yaml (28, 12)\n"),
    # Bounds that allow huge values give values near the least the schema demands.
    (["-p", "/components/schemas/Emails", "-o", "emails.json", "-n", "50"], "emails.json",
     lambda value: len(value) == 50 and all(len(v) <= 10 and all(3 <= len(s) <= 13 for s in v) for v in value), 0,
     ""),
    # A configuration mistake names the file, the member and the reason.
    (["-p", PET, "-o", "x.json", "-c", "reversed.yaml"], None, None, 1,
     "Invalid configuration file reversed.yaml at line 4, column 22 (/commands/generate/data/minItems): "
     "'minItems' (5) is greater than 'maxItems' (2)\n"),
    (["-p", COUNT, "-o", "x.json", "-c", "huge.yaml"], None, None, 1,
     "Invalid configuration file huge.yaml at line 6, column 16 (/commands/generate/data/maximum): "
     "'maximum' must be from -9223372036854775808 to 9223372036854775807\n"),
    (["-p", PET, "-o", "x.json", "-c", "fraction.yaml"], None, None, 1,
     "Invalid configuration file fraction.yaml at line 4, column 23 (/commands/generate/data/maxLength): "
     "'maxLength' must be a whole number from 0 to 18446744073709551615\n"),
    (["-p", PET, "-o", "x.json", "-c", "misspelt.yaml"], None, None, 1,
     "Invalid configuration file misspelt.yaml at line 4, column 21 (/commands/generate/data/maximun): "
     "Unknown key 'maximun' in the data section; the keys are minimum, maximum, minLength, maxLength, minItems, "
     "maxItems, minProperties, maxProperties, maxValueSize\n"),
]


SCHEMAS = "/components/schemas/"
NO_ENUM_VALUE = "No value found that the schema accepts: the keyword \"enum\" lists no value at keywords.yaml"

# The same, over keywords.yaml.
KEYWORD_CASES = [
    # An empty enum where a value is demanded is refused at that keyword.
    (["-p", SCHEMAS + "Nothing", "-o", "x.json", "-n", "3"], None, None, 1, f"{NO_ENUM_VALUE} (6, 35)\n"),
    (["-p", SCHEMAS + "RequiredNothing", "-o", "x.json"], None, None, 1, f"{NO_ENUM_VALUE} (11, 38)\n"),
    (["-p", SCHEMAS + "ItemsNothing", "-o", "x.json"], None, None, 1, f"{NO_ENUM_VALUE} (12, 60)\n"),
    # Where a value may go without it, it does: an optional property or item is left out,
    # an alternative is never chosen.
    (["-p", SCHEMAS + "OptionalNothing", "-o", "v.json", "-n", "20"], "v.json", fit("OptionalNothing", 20), 0, ""),
    (["-p", SCHEMAS + "NoItems", "-o", "v.json", "-n", "20"], "v.json", fit("NoItems", 20), 0, ""),
    (["-p", SCHEMAS + "AnyOfNothing", "-o", "v.json", "-n", "20"], "v.json", fit("AnyOfNothing", 20), 0, ""),
    (["-p", SCHEMAS + "OneOfNothing", "-o", "v.json", "-n", "20"], "v.json", fit("OneOfNothing", 20), 0, ""),
    # What a present property demands is written however many values are asked for, and
    # whatever the budget.
    (["-p", SCHEMAS + "Chain", "-o", "v.json", "-n", "5"], "v.json", fit("Chain", 5), 0, ""),
    (["-p", SCHEMAS + "Chain", "-o", "v.json", "-n", "200"], "v.json", fit("Chain", 200), 0, ""),
    (["-p", SCHEMAS + "Chain", "-o", "v.json", "-n", "50", "-c", "tiny.yaml"], "v.json", fit("Chain", 50), 0, ""),
    (["-p", SCHEMAS + "Order", "-o", "v.json", "-n", "20", "-c", "tiny.yaml"], "v.json", fit("Order", 20), 0, ""),
    (["-p", SCHEMAS + "OptionalChain", "-o", "v.json", "-n", "200"], "v.json", fit("OptionalChain", 200), 0, ""),
    (["-p", SCHEMAS + "RequiredDependentSchema", "-o", "v.json", "-n", "50"], "v.json",
     fit("RequiredDependentSchema", 50), 0, ""),
    (["-p", SCHEMAS + "OptionalDependentSchema", "-o", "v.json", "-n", "200"], "v.json",
     fit("OptionalDependentSchema", 200), 0, ""),
    # A oneOf whose random values fit both alternatives gets the least value of one, which
    # fits it alone; one whose alternatives accept the same values is refused.
    (["-p", SCHEMAS + "Payment", "-o", "v.json", "-n", "50"], "v.json", fit("Payment", 50), 0, ""),
    (["-p", SCHEMAS + "Twins", "-o", "v.json"], None, None, 1,
     "No value found that fits exactly one of the 2 oneOf alternatives in 8 tries: values of one fit another too "
     "at keywords.yaml (78, 7)\n"),
    # Alternatives told apart only by an optional member (or what an optional object
    # requires) keep it at every budget, the default one too.
    *[(["-p", SCHEMAS + name, "-o", "v.json", "-n", "3", *budget], "v.json", fit(name, 3), 0, "")
      for name in ("Kinds", "Suggestions") for budget in ([], ["-c", "tiny.yaml"], ["-c", "small.yaml"],
                                                          ["-c", "roomy.yaml"])],
]

# Over untyped_3.0.3.yaml and untyped_3.1.0.yaml: each alternative's values are of the kinds
# its keywords speak of, so that exactly one alternative fits them.
UNTYPED_CASES = [(f"untyped_{version}.yaml", (["-p", SCHEMAS + name, "-o", "v.json", "-n", "40"], "v.json",
                                                fit(name, 40, yaml.safe_load(document)), 0, ""))
                 for version, document in UNTYPED.items()
                 for name in ("ByRequired", "ByRequiredOnly", "ByProperties", "ByMemberCount", "ByItemCount",
                              "ByLength", "ByContains", "BesideTyped", "Droplet", "Nested")]

# Over discriminated_3.0.3.yaml and discriminated_3.1.0.yaml: each discriminator's property holds
# the value that leads to the alternative the object is made from, wherever the schema stands.
DISCRIMINATED_CASES = [(f"discriminated_{version}.yaml", (["-p", SCHEMAS + name, "-o", "v.json", "-n", "40"], "v.json",
                                                          discriminated(name, 40, text, objects, name in EVERY_LED),
                                                          0, ""))
                       for version, text in DISCRIMINATED.items() for name, objects in DISCRIMINATED_OBJECTS.items()
                       if name in yaml.safe_load(text)["components"]["schemas"]]

# Over untyped_kinds_3.0.3.yaml and untyped_kinds_3.1.0.yaml: values of the kinds the keywords
# speak of.
KIND_CASES = [(f"untyped_kinds_{version}.yaml", (["-p", SCHEMAS + name, "-o", "v.json", "-n", "40"], "v.json",
                                                 of_kind(name, 40, text), 0, ""))
              for version, text in UNTYPED_KINDS.items() for name in KINDS]

# Over deep.yaml: 64 levels are written, 65 refused for their depth, which is no cycle.
DEEP_CASES = [
    (["-p", SCHEMAS + "Level1", "-o", "v.json", "-n", "3"], "v.json",
     lambda values: [depth(value) for value in values] == [64] * 3, 0, ""),
    (["-p", SCHEMAS + "Level0", "-o", "v.json"], None, None, 1,
     "The schema nests deeper than 64 levels through required properties or non-empty arrays, deeper than a "
     "sample value may go at deep.yaml (69, 14)\n"),
]

# Over chain.yaml: the validator's limit on nesting, not a keyword the document lacks, is
# told when the chain passes it.
CHAIN_CASES = [
    (["-p", SCHEMAS + "Link1", "-o", "v.json", "-n", "3"], "v.json", lambda values: values == ["end"] * 3, 0, ""),
    (["-p", SCHEMAS + "Link0", "-o", "v.json"], None, None, 1,
     "No value found that the schema accepts: the keyword \"$ref\" is not met by the value: schemas are nested "
     "more than 1000 deep at chain.yaml (6, 12)\n"),
]

# Over alike.yaml: the refusal comes from a last-level oneOf, as every path finds it; over
# apart.yaml, values.
ALIKE_CASES = [
    (["-p", SCHEMAS + "Alike0A", "-o", "x.json"], None, None, 1,
     "No value found that fits exactly one of the 2 oneOf alternatives in 8 tries: values of one fit another too "
     "at alike.yaml (21, 14)\n"),
]
APART_CASES = [
    (["-p", SCHEMAS + "Apart0A", "-o", "v.json", "-n", "20"], "v.json", fit("Apart0A", 20, yaml.safe_load(APART)), 0,
     ""),
]
# Over events.yaml: however many values are asked for, each is one the schema accepts (one
# alone is written as itself).
def fit_events(name, count):
    judge = fit(name, count, yaml.safe_load(EVENTS))
    return judge if count > 1 else lambda value: judge([value])


EVENT_CASES = [(["-p", SCHEMAS + name, "-o", "v.json", "-n", str(count)], "v.json", fit_events(name, count), 0, "")
               for name, counts in (("Events", range(1, 9)), ("FlatEvents", (8,)), ("MetaEvents", (1, 8)))
               for count in counts]
HELD_CASES = [(["-p", SCHEMAS + "Holder", "-o", "v.json", "-n", "8"], "v.json",
               fit("Holder", 8, yaml.safe_load(HELD_EVENTS)), 0, "")]
# Over wide.yaml, values; over wide_alike.yaml, a refusal once the search spends its budget,
# which grows with the schemas, at the choice it was making.
WIDE_CASES = [
    (["-p", SCHEMAS + "Wide0_0", "-o", "v.json", "-n", "10"], "v.json", fit("Wide0_0", 10, yaml.safe_load(WIDE)), 0,
     ""),
]
WIDE_ALIKE_CASES = [
    (["-p", SCHEMAS + "WideAlike0_0", "-o", "x.json"], None, None, 1,
     re.compile(r"No value found within the search's budget of \d+ steps \(parts written and schemas checked\), "
                r"which grows with the schemas the value reaches at wide_alike.yaml \(\d+, \d+\)\n")),
]

RING_SIZES = {f"ring_{'closed' if closed else 'open'}_{n}.json": (n, closed) for n in (2, 3, 10, 50, 250)
              for closed in (False, True)}
RING_DOCUMENTS = {name: ring(*shape) for name, shape in RING_SIZES.items()}
RINGS = {name: json.dumps(document) for name, document in RING_DOCUMENTS.items()}
# Over each ring: values, whatever the ring's length.
RING_CASES = [(name, (["-p", SCHEMAS + "Ring0", "-o", "v.json", "-n", "2"], "v.json",
                      ring_values(2, RING_SIZES[name][0], document), 0, "")) for name, document in RING_DOCUMENTS.items()]


def read(path):
    with open(path, encoding="utf-8") as file:
        return json.load(file) if path.lower().endswith(".json") else yaml.safe_load(file)


def run_case(binary, document, arguments, written, judge, status, message):
    """The failures of one case, run in a folder of its own holding the documents and configurations."""
    with tempfile.TemporaryDirectory() as work:
        for name, text in {"pets.yaml": DOCUMENT, "keywords.yaml": KEYWORDS, "deep.yaml": DEEP, "chain.yaml": CHAIN,
                           "alike.yaml": ALIKE, "apart.yaml": APART, "wide.yaml": WIDE,
                           "wide_alike.yaml": WIDE_ALIKE, "events.yaml": EVENTS, "held_events.yaml": HELD_EVENTS,
                           **RINGS, **CONFIGS,
                           **{f"untyped_{version}.yaml": text for version, text in UNTYPED.items()},
                           **{f"discriminated_{version}.yaml": text for version, text in DISCRIMINATED.items()},
                           **{f"untyped_kinds_{version}.yaml": text for version, text in UNTYPED_KINDS.items()}}.items():
            with open(os.path.join(work, name), "w", encoding="utf-8") as file:
                file.write(text)
        before = set(os.listdir(work))
        run = subprocess.run([binary, "generate", "data", document, *arguments], cwd=work,
                             capture_output=True, text=True, check=False)
        label = " ".join([document, *arguments])
        if run.returncode != status:
            return [f"{label}: status {run.returncode}, expected {status}\n{run.stdout}{run.stderr}"]
        failures = []
        # A failure's message is a diagnostic: standard error, with nothing on standard output.
        printed, other = (run.stderr, run.stdout) if status else (run.stdout, run.stderr)
        if message is not None and not (message.fullmatch(printed) if isinstance(message, re.Pattern)
                                        else printed == message):
            failures.append(f"{label}: printed {printed!r}, expected {message!r}")
        if other:
            failures.append(f"{label}: {'standard output' if status else 'standard error'} {other!r}")
        # The run's trace file is no output.
        left = set(os.listdir(work)) - before - {".zarvane.telemetry"}
        if left != ({written.split("/")[0]} if written else set()):
            return failures + [f"{label}: left {sorted(left)}"]
        if written and not judge(read(os.path.join(work, written))):
            failures.append(f"{label}: unexpected value in {written}")
        return failures


def main():
    binary = os.path.abspath(sys.argv[1])
    cases = ([("pets.yaml", case) for case in CASES] + [("keywords.yaml", case) for case in KEYWORD_CASES]
             + [("deep.yaml", case) for case in DEEP_CASES] + [("chain.yaml", case) for case in CHAIN_CASES]
             + [("alike.yaml", case) for case in ALIKE_CASES] + [("apart.yaml", case) for case in APART_CASES]
             + [("wide.yaml", case) for case in WIDE_CASES]
             + [("wide_alike.yaml", case) for case in WIDE_ALIKE_CASES] + [("events.yaml", case) for case in EVENT_CASES]
             + [("held_events.yaml", case) for case in HELD_CASES]
             + RING_CASES + UNTYPED_CASES + DISCRIMINATED_CASES + KIND_CASES)
    failures = []
    for document, case in cases:
        failures += run_case(binary, document, *case)
    for failure in failures:
        print(failure)
    print(f"{len(cases) - len(failures)} of {len(cases)} cases hold")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
