"""Generates the Spring project of each fixture under spring/ with `zarvane generate server
spring` and compiles every generated Java file with javac --release 17 against Debian's
Spring, Jackson, Jakarta validation and JUnit 5 jars, plus the two Spring Boot stubs under
spring/stubs, which Debian does not ship; some fixtures are generated again as OpenAPI 3.0.3.
javac is the judge: a generated file it refuses fails the test, and so does a missing javac
or jar. Then the compiled classes run under Debian's Jackson: a request body with an int64
id above 2^31 is read into its record, one whose keys Java forbids as record components
(notify, hashCode, $id, 1st, a.b) comes back with the same keys, and so does one read into
the record of a schema written under an `x-` member; every method of every service class
answers a sample that Jackson writes; each @Pattern of a record accepts exactly the strings
that the document's pattern finds with node's RegExp; every parameter binding of every
controller names its parameter, as Spring needs of classes compiled without -parameters; and
the service methods of components first met under skipped bodies take and return their
records, as reflection reads the compiled interface. The projects, each generated into a
package of its own, are compiled by one javac and checked in one JVM.

One project more is pets.yaml's regenerated over the project of an earlier description with one
more tag, whose service class the user filled in: the run keeps that class, and the service
interface it implements and the record it returns, naming each, and the project compiles with
them.

Every constraint of every project stands on a type Jakarta Validation lists for it
(spring_constraints.py reads the sources); the constraint table, a document made here of
every kind of schema written three ways in every slot a value is bound in, is also validated
at run time by Hibernate Validator, as Spring would validate its requests. So is the map
table, a document made here of object schemas that admit members beside those they declare
(maps, free-form objects and records that keep the others), bound as a body, a property and
an array's items, and of required unions, in 3.1 and 3.0: request bodies are read by Jackson
into their handlers' arguments, written back unchanged and validated, each with the
violations it must give (a required union that admits no null refuses it). Records held two collections
deep carry a @Valid of their own on their type argument, which Debian's validator predates:
the sources are read for it.

Usage: spring_javac_check.py ZARVANE_BINARY
"""

import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

import yaml

import spring_constraints

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "spring")
JARS = [
    "/usr/share/java/" + name
    for name in (
        "spring3-web.jar",
        "spring3-context.jar",
        "spring3-core.jar",
        "spring3-beans.jar",
        "jackson-annotations.jar",
        "jackson-core.jar",
        "jackson-databind.jar",
        "jakarta-validation-api.jar",
        "junit-jupiter-api.jar",
        "apiguardian-api.jar",
    )
]

# The constraint table: each kind of schema (a component) written three ways, a "$ref" to it,
# a "$ref" with keywords beside it and an inline twin, each alone and as an array's items; the
# keywords are of the kind's own type and of others, which are void there. Each of these
# schemas is bound in every slot: a path, query, header and cookie parameter, a body record's
# component and a method's result.
TABLE = "constraint table"
TABLE_KINDS = {
    # component: (its schema, the keywords beside a "$ref" to it, the inline twin)
    "Rec": ("{type: object, required: [b], properties: {a: {type: string}, b: {type: integer}}}",
            "required: [a], minProperties: 1, pattern: '^x', maxLength: 3",
            "{type: object, required: [a], minProperties: 1, pattern: '^x', properties: {a: {type: string}}}"),
    "Code": ("{type: string, maxLength: 8, pattern: '^[A-Z]'}", "minLength: 2, pattern: '^A', maxItems: 2",
             "{type: string, maxLength: 3, pattern: '^s', minProperties: 1}"),
    "Count": ("{type: integer, format: int64}", "pattern: '^[0-9]+$', maxLength: 3, required: [a]",
              "{type: integer, pattern: '^[0-9]+$', minLength: 1}"),
    "Mixed": ("{type: [string, integer], maxLength: 4}", "pattern: '^m', required: [z]",
              "{type: [string, integer], pattern: '^t', maxLength: 2, minItems: 1}"),
    "MaybeText": ("{type: [string, 'null'], maxLength: 5}", "pattern: '^n'",
                  "{type: [string, 'null'], pattern: '^n', minLength: 1}"),
    "Untyped": ("{pattern: '^p'}", "maxLength: 2, required: [a]", "{pattern: '^p', minItems: 1, required: [a]}"),
    # A union, which Object holds without checking its alternatives.
    "Choice": ("{oneOf: [{$ref: '#/components/schemas/Rec'}, {$ref: '#/components/schemas/Code'}]}",
               "description: a choice, minLength: 1",
               "{anyOf: [{$ref: '#/components/schemas/Rec'}, {type: integer}], required: [b]}"),
    # A union of one schema and null alone, which is of that schema's type and constraints.
    "MaybeCode": ("{anyOf: [{$ref: '#/components/schemas/Code'}, {type: 'null'}]}", "description: maybe a code",
                  "{oneOf: [{type: 'null'}, {type: string, maxLength: 3, pattern: '^s'}]}"),
}


def table_schemas():
    """The table's schemas by the name of their row (rec_beside, code_inline_list)."""
    schemas = {}
    for kind, (_, beside, inline) in TABLE_KINDS.items():
        reference = f"$ref: '#/components/schemas/{kind}'"
        for form, schema in (("ref", f"{{{reference}}}"), ("beside", f"{{{reference}, {beside}}}"),
                             ("inline", inline)):
            name = f"{kind.lower()}_{form}"
            schemas[name] = schema
            schemas[name + "_list"] = f"{{type: array, maxItems: 2, items: {schema}}}"
    return schemas


def slots_document(version, title, tag, schemas, body, components):
    """A document binding each schema (by name) as a path, query, header and cookie parameter and as
    the result of an operation of its own, with one request body; all under the tag."""
    lines = [f"openapi: {version}", f"info: {{title: {title}, version: '1'}}", f"tags: [{{name: {tag}}}]", "paths:"]
    for where, path in (("path", "/path/" + "/".join("{" + name + "}" for name in schemas)),
                        ("query", "/query"), ("header", "/header"), ("cookie", "/cookie")):
        required = "true" if where == "path" else "false"
        lines += [f"  {path}:", "    get:", f"      operationId: {where}Slot", f"      tags: [{tag}]", "      parameters:"]
        lines += [f"        - {{name: {name}, in: {where}, required: {required}, schema: {schema}}}"
                  for name, schema in schemas.items()]
        lines.append("      responses: {'204': {description: none}}")
    lines += ["  /property:", "    post:", "      operationId: propertySlot", f"      tags: [{tag}]",
              f"      requestBody: {{required: true, content: {{application/json: {{schema: {body}}}}}}}",
              "      responses: {'204': {description: none}}"]
    for name, schema in schemas.items():
        lines += [f"  /result/{name}:", "    get:", f"      operationId: result_{name}", f"      tags: [{tag}]",
                  f"      responses: {{'200': {{description: ok, content: {{application/json: {{schema: {schema}}}}}}}}}"]
    lines += ["components:", "  schemas:"] + [f"    {name}: {schema}" for name, schema in components.items()]
    return "\n".join(lines) + "\n"


def table_document():
    schemas = table_schemas()
    body = (f"{{type: object, required: [{', '.join(schemas)}], "
            f"properties: {{{', '.join(f'{name}: {schema}' for name, schema in schemas.items())}}}}}")
    return slots_document("3.1.0", "Constraint table", "slots", schemas, body,
                          {kind: schema for kind, (schema, _, _) in TABLE_KINDS.items()})


# The map table: object schemas that admit members beside those they declare (a schema for
# them, true, or nothing said of them), declaring none (a map) or some (a record that keeps the
# others), each bound as a request body, as a property of a body's record and as an array's
# items there, and answered.
MAP_TABLE = "map table"
MAP_KINDS = {
    "texts": "{type: object, maxProperties: 2, additionalProperties: {type: string, maxLength: 3}}",
    "anything": "{type: object, additionalProperties: true}",
    "pets": "{type: object, additionalProperties: {$ref: '#/components/schemas/Pet'}}",
    "lists": "{type: object, additionalProperties: {type: array, items: {type: integer, format: int64}}}",
    "open": "{type: object, required: [id], properties: {id: {type: integer}}, additionalProperties: true}",
    "open_pets": ("{type: object, properties: {id: {type: integer}, kind: {type: string}}, "
                  "additionalProperties: {$ref: '#/components/schemas/Pet'}}"),
    # Names a pattern matches take values of their own schema beside the others.
    "patterned": "{type: object, patternProperties: {'^n': {type: integer}}, additionalProperties: {type: string}}",
    "open_patterned": ("{type: object, properties: {id: {type: integer}}, patternProperties: {'^x-': {type: object}}, "
                       "additionalProperties: {type: string}}"),
    "nested": "{type: object, additionalProperties: {type: object, additionalProperties: {type: integer, format: int64}}}",
    "empty": "{type: object, additionalProperties: {}}",
    "map_refs": "{type: object, additionalProperties: {$ref: '#/components/schemas/PetMap'}}",
    "pet_lists": "{type: object, additionalProperties: {type: array, items: {$ref: '#/components/schemas/Pet'}}}",
    "nullable": "{type: object, additionalProperties: NULLABLE_TEXT}",
    "open_required": ("{type: object, required: [id, name], properties: {id: {type: integer}, name: {type: string, "
                      "minLength: 2}}, additionalProperties: {type: array, items: {$ref: '#/components/schemas/Pet'}}}"),
    # Free-form objects, which say nothing of other members: maps of them as the "anything" row,
    # also as a component of their own, merged through allOf, or beside patternProperties.
    "free": "{type: object}",
    "free_component": "{$ref: '#/components/schemas/Free'}",
    "free_merged": "{type: object, allOf: [{$ref: '#/components/schemas/Free'}, {maxProperties: 3}]}",
    "free_patterned": "{type: object, patternProperties: {'^n': {type: integer}}, propertyNames: {maxLength: 4}}",
    "free_nullable": "NULLABLE_OBJECT",
    # Not a map: a Pet described the 3.0 way, an allOf of its reference with notes beside, is a Pet
    # wherever it stands.
    "described_pet": "{description: a pet, title: Described, allOf: [{$ref: '#/components/schemas/Pet'}]}",
}
# How each version writes a text, an object and an integer that may be null.
NULLABLE = {"NULLABLE_TEXT": {"3.1.0": "{type: [string, 'null']}", "3.0.3": "{type: string, nullable: true}"},
            "NULLABLE_OBJECT": {"3.1.0": "{type: [object, 'null']}", "3.0.3": "{type: object, nullable: true}"},
            "NULL_ALTERNATIVE": {"3.1.0": "{type: 'null'}", "3.0.3": "{type: integer, nullable: true}"}}
# Required unions, each a property of the body of the operation "required" (handleRequired): a
# required value that admits no null is refused as null, one with an alternative that admits
# null is not.
REQUIRED_UNIONS = {
    "either": "{oneOf: [{$ref: '#/components/schemas/Pet'}, {$ref: '#/components/schemas/PetMap'}]}",
    "any": "{anyOf: [{$ref: '#/components/schemas/Pet'}, {type: string}]}",
    "nested": "{oneOf: [{anyOf: [{$ref: '#/components/schemas/Pet'}, {type: integer}]}, {$ref: '#/components/schemas/Choice'}]}",
    "described": "{description: a choice, allOf: [{$ref: '#/components/schemas/Choice'}]}",
    "free": "{type: object}",
    "maybe": "{oneOf: [{$ref: '#/components/schemas/Pet'}, {$ref: '#/components/schemas/MaybeText'}]}",
    "deep": "{anyOf: [{oneOf: [{$ref: '#/components/schemas/Pet'}, NULLABLE_TEXT]}, {type: integer}]}",
    "spelled": "{anyOf: [{$ref: '#/components/schemas/Pet'}, {type: string}, NULL_ALTERNATIVE]}",
    "loose": "NULLABLE_OBJECT",
    # "nullable" beside no type (3.0's way to make a union or a described reference nullable).
    "marked": "{nullable: true, oneOf: [{$ref: '#/components/schemas/Pet'}, {$ref: '#/components/schemas/PetMap'}]}",
    # ... which lets no null past an allOf member that refuses it: a described reference is its target.
    "marked_pet": "{nullable: true, description: a pet, allOf: [{$ref: '#/components/schemas/Pet'}]}",
    # Listed values without a type: a choice or a blank admits no null, unless null is listed.
    "blank": "{oneOf: [{type: string, enum: [open, closed]}, {$ref: '#/components/schemas/Blank'}]}",
    "blank_or_null": ("{oneOf: [{type: string, enum: [open, closed]}, {$ref: '#/components/schemas/Blank'}, "
                      "{$ref: '#/components/schemas/NullEnum'}]}"),
}


def map_table_document(version):
    lines = [f"openapi: {version}", "info: {title: Map table, version: '1'}", "tags: [{name: maps}]", "paths:"]
    for kind, schema in MAP_KINDS.items():
        lines += [f"  /body/{kind}:", "    post:", f"      operationId: body_{kind}", "      tags: [maps]",
                  f"      requestBody: {{required: true, content: {{application/json: {{schema: {schema}}}}}}}",
                  f"      responses: {{'200': {{description: ok, content: {{application/json: {{schema: {schema}}}}}}}}}"]
    holder = ", ".join(f"{kind}: {schema}, {kind}_list: {{type: array, items: {schema}}}"
                       for kind, schema in MAP_KINDS.items())
    lines += ["  /required:", "    post:", "      operationId: required", "      tags: [maps]",
              "      requestBody: {required: true, content: {application/json: {schema: {type: object, required: ["
              + ", ".join(REQUIRED_UNIONS) + "], properties: {"
              + ", ".join(f"{name}: {schema}" for name, schema in REQUIRED_UNIONS.items()) + "}}}}}",
              "      responses: {'204': {description: none}}"]
    lines += ["  /holder:", "    post:", "      operationId: holder", "      tags: [maps]",
              f"      parameters: [{{name: filter, in: query, schema: {MAP_KINDS['texts']}}}]",
              "      requestBody: {required: true, content: {application/json: {schema: {type: object, properties: {"
              + holder + "}}}}}",
              "      responses: {'204': {description: none}}",
              "components:", "  schemas:",
              "    Pet: {type: object, required: [name], properties: {name: {type: string, minLength: 1}}}",
              "    PetMap: {type: object, additionalProperties: {$ref: '#/components/schemas/Pet'}}",
              "    Free: {type: object, description: any members}",
              "    Choice: {oneOf: [{$ref: '#/components/schemas/Pet'}, {type: boolean}]}",
              "    MaybeText: NULLABLE_TEXT",
              "    Blank: {enum: ['']}",
              "    NullEnum: {enum: [null]}"]
    text = "\n".join(lines) + "\n"
    for placeholder, spellings in NULLABLE.items():
        text = text.replace(placeholder, spellings[version])
    return text


# Request bodies of the map table, by handler: each is read with Jackson, written back and
# validated as Spring would, and must come back as sent with the violations listed (their
# property paths; the body is arg0, as the classes are compiled without -parameters).
MAP_CLASS = "com.example.pets.maps.MapsController"
PET = {"name": "Rex"}
HOLDER = {"texts": {"a": "xyz"}, "texts_list": [{"b": "q"}, {}], "anything": {"a": [1, None, {"b": True}]},
          "anything_list": [{"x": "y"}], "pets": {"rex": PET}, "pets_list": [{"rex": PET}],
          "lists": {"a": [3000000000, 2]}, "lists_list": [{"b": []}],
          "open": {"id": 7, "colour": "red", "tags": ["a"]}, "open_list": [{"id": 8, "nested": {"id": 9}}],
          "open_pets": {"id": 1, "kind": "cat", "tom": PET}, "open_pets_list": [{"id": 2, "kind": None, "rex": PET}],
          "patterned": {"n1": 5, "a": "b"}, "patterned_list": [{"n2": 6}],
          "open_patterned": {"id": 3, "x-a": {"b": [1]}, "c": "d"}, "open_patterned_list": [{"id": 4, "x-b": {}}],
          "nested": {"a": {"b": 1}}, "nested_list": [{}], "empty": {"a": None}, "empty_list": [{"b": [1]}],
          "map_refs": {"a": {"rex": PET}}, "map_refs_list": [{}], "pet_lists": {"a": [PET]}, "pet_lists_list": [{"b": []}],
          "nullable": {"a": None}, "nullable_list": [{"b": "c"}], "open_required": {"id": 1, "name": "ab", "x": [PET]},
          "open_required_list": [{"id": 2, "name": "cd"}], "described_pet": PET, "described_pet_list": [PET],
          "free": {"traits": {"email": "a@b"}}, "free_list": [{"a": 1}, {}],
          "free_component": {"b": [None, 2]}, "free_component_list": [{"c": "d"}],
          "free_merged": {"a": 1, "b": 2, "c": 3}, "free_merged_list": [{}],
          "free_patterned": {"n1": 1, "x": "y"}, "free_patterned_list": [{"n2": 2}],
          "free_nullable": None, "free_nullable_list": [None, {"a": {}}]}
UNIONS = {"either": PET, "any": "a", "nested": True, "described": PET, "free": {"a": 1}, "maybe": None, "deep": None,
          "spelled": None, "loose": None, "marked": None, "marked_pet": PET, "blank": "", "blank_or_null": None}
MAP_ROUND_TRIPS = [
    ("handleBodyTexts", {"a": "xyz", "b": ""}, []),
    ("handleBodyTexts", {"a": "x", "b": "y", "c": "z"}, ["handleBodyTexts.arg0"]),
    ("handleBodyAnything", {"a": 1, "b": [True, None], "c": {"d": "e"}, "": None}, []),
    ("handleBodyPets", {"rex": PET, "tom": {"name": "Tom"}}, []),
    ("handleBodyPets", {"rex": {"name": ""}}, ["handleBodyPets.arg0[rex].name"]),
    ("handleBodyLists", {"a": [1, 3000000000], "b": []}, []),
    ("handleBodyOpen", {"id": 1, "additionalProperties": 2, "colour": "red", "setAdditionalProperty": {"a": 1}}, []),
    ("handleBodyOpenPets", {"id": 1, "kind": "dog", "rex": PET}, []),
    ("handleBodyPatterned", {"n1": 5, "n2": 6, "a": "b"}, []),
    ("handleBodyOpenPatterned", {"id": 1, "x-a": {"b": [1, None]}, "x-c": {}, "c": "d"}, []),
    ("handleBodyOpenPets", {"id": 1, "kind": "dog", "rex": {"name": ""}},
     ["handleBodyOpenPets.arg0.additionalProperties[rex].name"]),
    ("handleBodyNested", {"a": {"b": 3000000000, "c": -1}, "d": {}}, []),
    ("handleBodyEmpty", {"a": None, "b": [1, {"c": "d"}], "e": "f"}, []),
    ("handleBodyMapRefs", {"a": {"rex": PET}, "b": {}}, []),
    ("handleBodyPetLists", {"a": [PET, PET], "b": []}, []),
    ("handleBodyNullable", {"a": None, "b": "c"}, []),
    ("handleBodyOpenRequired", {"id": 1, "name": "ab", "rex": [PET], "none": []}, []),
    ("handleBodyOpenRequired", {"id": 1, "name": "a", "rex": []}, ["handleBodyOpenRequired.arg0.name"]),
    ("handleHolder", HOLDER, []),
    ("handleHolder", {**HOLDER, "pets": {"rex": {"name": ""}}, "texts": {"a": "x", "b": "y", "c": "z"}},
     ["handleHolder.arg0.pets[rex].name", "handleHolder.arg0.texts"]),
    ("handleBodyDescribedPet", PET, []),
    ("handleBodyDescribedPet", {"name": ""}, ["handleBodyDescribedPet.arg0.name"]),
    ("handleHolder", {**HOLDER, "described_pet": {"name": ""}, "described_pet_list": [PET, {"name": ""}]},
     ["handleHolder.arg0.describedPet.name", "handleHolder.arg0.describedPetList[1].name"]),
    ("handleBodyFree", {"traits": {"email": "a@b", "tags": ["x", None]}, "": 1, "additionalProperties": True}, []),
    ("handleBodyFreeComponent", {"a": {"b": [1, {"c": None}]}}, []),
    ("handleBodyFreeMerged", {"a": 1, "b": "c"}, []),
    ("handleBodyFreeMerged", {"a": 1, "b": 2, "c": 3, "d": 4}, ["handleBodyFreeMerged.arg0"]),
    ("handleBodyFreePatterned", {"n1": 5, "a": [True]}, []),
    ("handleBodyFreeNullable", {"a": None}, []),
    ("handleRequired", UNIONS, []),
    ("handleRequired", {**UNIONS, "maybe": "m", "deep": 7, "spelled": PET, "loose": {"a": [1]},
                        "marked": {"rex": PET}, "blank": "open", "blank_or_null": ""}, []),
    ("handleRequired", dict.fromkeys(UNIONS),
     [f"handleRequired.arg0.{name}" for name in ("any", "blank", "described", "either", "free", "markedPet",
                                                 "nested")]),
]

# The integer table: integer schemas by their bounds and the integers they list, each bound in every slot (a parameter
# of each kind, a result) and as a body record's component, an array's items and a map's
# values there. Each row: the schema in 3.1, in 3.0 when it is written otherwise there, the Java type
# it must take (as reflection names it) and an admitted integer at the edge of its range
# farthest from zero, which Jackson must read and write back unchanged wherever it stands.
INTEGER_TABLE = "integer table"
INTEGER_ROWS = {
    "unbounded": ("{type: integer}", None, "java.lang.Integer", 2147483647),
    "int32": ("{type: integer, minimum: -2147483648, maximum: 2147483647}", None, "java.lang.Integer", -2147483648),
    "above": ("{type: integer, minimum: 0, maximum: 9007199254740991}", None, "java.lang.Long", 9007199254740991),
    "below": ("{type: integer, minimum: -3000000000, maximum: 0}", None, "java.lang.Long", -3000000000),
    "minimum_only": ("{type: integer, minimum: 3000000000}", None, "java.lang.Long", 3000000000),
    "maximum_only": ("{type: integer, maximum: -2147483649}", None, "java.lang.Long", -2147483649),
    # An exclusive bound one past int's range admits none past it.
    "exclusive_edge": ("{type: integer, exclusiveMaximum: 2147483648}",
                       "{type: integer, maximum: 2147483648, exclusiveMaximum: true}", "java.lang.Integer", 2147483647),
    "exclusive_past": ("{type: integer, exclusiveMinimum: -2147483650}",
                       "{type: integer, minimum: -2147483650, exclusiveMinimum: true}", "java.lang.Long", -2147483649),
    "all_of": ("{type: integer, allOf: [{minimum: 0}, {maximum: 5000000000}]}", None, "java.lang.Long", 5000000000),
    # Debian's Jackson (2.14) refuses every long of 19 digits, so an 18-digit one stands in.
    "int64": ("{type: integer, format: int64, maximum: 9223372036854775807}", None, "java.lang.Long",
              999999999999999999),
    "past_long": ("{type: integer, minimum: 0, maximum: 18446744073709551615}", None, "java.math.BigInteger",
                  18446744073709551615),
    "past_long_below": ("{type: integer, format: int64, minimum: -1e30, maximum: 0}", None, "java.math.BigInteger",
                        -10 ** 30),
    "nullable": ("{type: [integer, 'null'], maximum: 3000000000}", "{type: integer, nullable: true, maximum: 3000000000}",
                 "java.lang.Long", 3000000000),
    # A listed integer ("enum", "const") within the bounds is one a request may hold.
    "enum_past": ("{type: integer, enum: [1, 3000000000]}", None, "java.lang.Long", 3000000000),
    "const_below": ("{type: integer, const: -3000000000}", "{type: integer, enum: [-3000000000]}", "java.lang.Long",
                    -3000000000),
    "enum_past_long": ("{type: integer, enum: [18446744073709551615, 0]}", None, "java.math.BigInteger",
                       18446744073709551615),
    "enum_out_of_bounds": ("{type: integer, maximum: 10, enum: [5000000000, 7]}", None, "java.lang.Integer", 7),
    # 3.1 reads bounds beside a "$ref", which widen a target without any or narrow a wide one;
    # 3.0 ignores them, and the target's own bounds decide.
    "ref_widened": ("{$ref: '#/components/schemas/Plain', maximum: 5000000000}", "{$ref: '#/components/schemas/Wide'}",
                    "java.lang.Long", 5000000000),
    "ref_narrowed": ("{$ref: '#/components/schemas/Wide', maximum: 10}", "{$ref: '#/components/schemas/Plain'}",
                     "java.lang.Integer", 10),
    # An allOf of one "$ref" with notes alone beside it (the 3.0 way to describe a reference) is
    # of its target's type, in both versions.
    "described_ref": ("{description: a count, allOf: [{$ref: '#/components/schemas/Count'}]}", None, "java.lang.Long",
                      999999999999999999),
    "noted_ref": ("{title: Wide, default: 1, readOnly: true, allOf: [{$ref: '#/components/schemas/Wide'}]}", None,
                  "java.lang.Long", 5000000000),
    # A format of integers bounds a side the schema leaves open, and one past int's range makes
    # at least a Long.
    "uint16": ("{type: integer, format: uint16}", None, "java.lang.Integer", 65535),
    "uint32": ("{type: integer, format: uint32}", None, "java.lang.Long", 4294967295),
    "uint32_bounded": ("{type: integer, format: uint32, maximum: 10}", None, "java.lang.Long", 10),
    "uint64": ("{type: integer, format: uint64, minimum: 0}", None, "java.math.BigInteger", 18446744073709551615),
    "uint64_within_long": ("{type: integer, format: uint64, maximum: 9223372036854775807}", None, "java.lang.Long",
                           999999999999999999),
    "uint64_ref": ("{$ref: '#/components/schemas/Size'}", None, "java.math.BigInteger", 18446744073709551615),
    # Without a type it admits values of every type, which Object holds.
    "uint64_untyped": ("{format: uint64, minimum: 0}", None, "java.lang.Object", 18446744073709551615),
}
INTEGER_CLASS = "com.example.pets.ints.IntsController"


def integer_table_document(version):
    rows = {name: (forms[1] if version == "3.0.3" and forms[1] else forms[0]) for name, forms in INTEGER_ROWS.items()}
    body = "{type: object, properties: {" + ", ".join(
        f"{name}: {schema}, {name}_list: {{type: array, items: {schema}}}, "
        f"{name}_map: {{type: object, additionalProperties: {schema}}}" for name, schema in rows.items()) + "}}"
    return slots_document(version, "Integer table", "ints", rows, body,
                          {"Plain": "{type: integer}", "Wide": "{type: integer, maximum: 5000000000}",
                           "Count": "{type: integer, format: int64}", "Size": "{type: integer, format: uint64}"})


def integer_body():
    """A body of the integer table holding each row's farthest integer in every slot."""
    body = {}
    for name, (_, _, _, value) in INTEGER_ROWS.items():
        body.update({name: value, f"{name}_list": [value, 0], f"{name}_map": {"a": value}})
    return body


# Jackson writes every component of a record, null for those the body lacks.
INTEGER_ROUND_TRIPS = [("handlePropertySlot", integer_body(), []),
                       ("handlePropertySlot", {**dict.fromkeys(integer_body()), "nullable_list": [None, 3000000000],
                                           "nullable_map": {"a": None}}, []),
                       # 2^32 and 2^63, past int and long, where unsigned formats admit them.
                       ("handlePropertySlot", {**dict.fromkeys(integer_body()), "uint32_list": [2 ** 32 - 1, 0],
                                               "uint64": 2 ** 63, "uint64_ref_map": {"a": 2 ** 63},
                                               "uint64_within_long_list": [2 ** 32]}, [])]
ROUND_TRIPS = {MAP_TABLE: (MAP_CLASS, MAP_ROUND_TRIPS), INTEGER_TABLE: (INTEGER_CLASS, INTEGER_ROUND_TRIPS)}

# Records two collections deep are validated through a @Valid on their type argument, as the
# validator Spring runs with reads it; the one Debian ships predates such annotations (they are
# dropped for it), so the sources are read for them. File, and the texts it must hold.
NESTED_RECORDS = {
    "src/main/java/com/example/pets/maps/MapsController.java": [
        "@RequestBody @NotNull @Valid Map<String, Map<String, @Valid Pet>> body",
        "@RequestBody @NotNull @Valid Map<String, List<@Valid Pet>> body"],
    "src/main/java/com/example/pets/maps/BodyOpenRequiredRequestDTO.java": [
        "@Valid Map<String, List<@Valid Pet>> additionalProperties"],
}

# The package the tables below name classes and files in; each project is generated into a
# package of its own, this name with its number after it.
PACKAGE = "com.example.pets"
# Fixture, and files the project must hold (relative to the output folder).
CASES = [
    ("pets.yaml", ["src/main/java/com/example/pets/Application.java",
                   "src/main/java/com/example/pets/shared/dto/Pet.java",
                   "src/main/java/com/example/pets/pets/ListPets200ResponseDTO.java",
                   "src/main/java/com/example/pets/pets/PetsController.java",
                   "src/main/java/com/example/pets/pets/PetsService.java",
                   "src/main/java/com/example/pets/pets/PetsServiceImpl.java",
                   "src/test/java/com/example/pets/pets/PetsControllerTest.java"]),
    ("runtime.yaml", ["src/main/java/com/example/pets/shared/dto/Account.java",
                      "src/main/java/com/example/pets/accounts/AccountsController.java",
                      "src/main/java/com/example/pets/default1/DefaultController.java"]),
    ("hostile.yaml", ["src/main/java/com/example/pets/Application.java",
                      "src/main/java/com/example/pets/class1/ClassController.java",
                      "src/main/java/com/example/pets/class1/ClassServiceImpl.java",
                      "src/main/java/com/example/pets/_2ndTagV2/_2ndTagV2Controller.java",
                      "src/main/java/com/example/pets/shared/dto/Forbidden.java"]),
    ("tags.yaml", ["src/main/java/com/example/pets/u6ce8U6587/U6ce8U6587Controller.java",
                   "src/main/java/com/example/pets/u6ce8U6587/U6ce8U6587Service.java",
                   "src/main/java/com/example/pets/u6ce8U6587/U6ce8U6587ServiceImpl.java",
                   "src/main/java/com/example/pets/u6ce8U6587/CreateOrderRequestDTO.java",
                   "src/test/java/com/example/pets/u6ce8U6587/U6ce8U6587ControllerTest.java",
                   "src/main/java/com/example/pets/u53d7U6ce8/U53d7U6ce8Controller.java",
                   "src/main/java/com/example/pets/u2d/U2dService.java",
                   "src/main/java/com/example/pets/u5f/U5fServiceImpl.java",
                   "src/main/java/com/example/pets/rest/Rest2Controller.java",
                   "src/main/java/com/example/pets/v2/V2Controller.java"]),
    ("extension_members.yaml", ["src/main/java/com/example/pets/default1/PostRootRequestDTO.java",
                                "src/main/java/com/example/pets/default1/PostRootRequestDTO_1.java",
                                "src/main/java/com/example/pets/default1/PostComponentsRequestDTO.java",
                                "src/main/java/com/example/pets/default1/PostOperationRequestDTO.java",
                                "src/main/java/com/example/pets/default1/GetAnswer200ResponseDTO.java",
                                "src/main/java/com/example/pets/shared/dto/Pet.java"]),
    ("skipped_bodies.yaml", ["src/main/java/com/example/pets/shared/dto/Session.java",
                             "src/main/java/com/example/pets/shared/dto/Report.java",
                             "src/main/java/com/example/pets/shared/dto/Limit.java",
                             "src/main/java/com/example/pets/shared/dto/Tags.java"]),
    (TABLE, ["src/main/java/com/example/pets/slots/SlotsController.java",
             "src/main/java/com/example/pets/shared/dto/Rec.java",
             "src/main/java/com/example/pets/slots/PropertySlotRequestDTO.java"]),
    (INTEGER_TABLE, ["src/main/java/com/example/pets/ints/IntsController.java",
                     "src/main/java/com/example/pets/ints/PropertySlotRequestDTO.java"]),
    (MAP_TABLE, ["src/main/java/com/example/pets/maps/MapsController.java",
                 "src/main/java/com/example/pets/shared/dto/Pet.java",
                 "src/main/java/com/example/pets/maps/BodyOpenRequestDTO.java",
                 "src/main/java/com/example/pets/maps/HolderRequestDTO.java"]),
]

# Fixtures generated a second time as OpenAPI 3.0.3 (their first line rewritten): both
# versions must give a project that compiles.
ALSO_AS_OPENAPI_30 = {"extension_members.yaml", MAP_TABLE, INTEGER_TABLE}

# What a fixture's run must tell on standard error.
WARNINGS = {
    "hostile.yaml": ["Warning Operation get '/responses?beta=true' is left out: '?' and '#' end a request's path"],
    TABLE: ["Warning Parameter 'rec_beside' has an object schema and is bound as its text (String)",
            "Warning Parameter 'rec_beside_list' has object items and is bound as their texts (List<String>)",
            "Warning The schema is bound as the record Rec, which does not check minProperties 1 and required [\"a\"]",
            "Warning The schema is bound as Object, which does not check pattern \"^p\"",
            "Warning The schema is bound as a List, which does not check its items' maxLength 3 and pattern \"^s\"",
            "Warning The schema is bound as Object, which does not check its oneOf alternatives",
            "Warning The schema is bound as Object, which does not check minLength 1",
            "Warning The schema is bound as Object, which does not check its anyOf alternatives and required [\"b\"]"],
    MAP_TABLE: ["Warning Parameter 'filter' has an object schema and is bound as its text (String)",
                "Warning The schema is bound as a Map, which does not check its values' maxLength 3"],
}
# The least number of constraints the table's sources must hold, so that their judges judge.
TABLE_CONSTRAINTS = 100


def fail(message):
    print(message)
    sys.exit(1)


# Reads a record from JSON, runs every method of the service classes and writes each answer
# with Jackson, or tests strings against a record component's @Pattern as Bean Validation
# would (the whole string must match).
JACKSON_CHECK = """\
import com.fasterxml.jackson.databind.ObjectMapper;
import jakarta.validation.constraints.Pattern;
import java.lang.annotation.Annotation;
import java.lang.reflect.Method;
import java.lang.reflect.RecordComponent;
import org.springframework.web.bind.annotation.CookieValue;
import org.springframework.web.bind.annotation.PathVariable;
import org.springframework.web.bind.annotation.RequestHeader;
import org.springframework.web.bind.annotation.RequestParam;

public class JacksonCheck {
    // Commands, each ended by "--", answered in turn, each answer ended by "== done".
    public static void main(String[] args) throws Exception {
        int start = 0;
        for (int i = 0; i < args.length; ++i) {
            if (!args[i].equals("--")) continue;
            run(java.util.Arrays.copyOfRange(args, start, i));
            System.out.println("== done");
            start = i + 1;
        }
    }

    static void run(String[] args) throws Exception {
        ObjectMapper mapper = new ObjectMapper();
        if (args[0].equals("read")) {
            System.out.println(mapper.writeValueAsString(mapper.readValue(args[2], Class.forName(args[1]))));
        } else if (args[0].equals("services")) {
            for (int i = 1; i < args.length; ++i) {
                Class<?> service = Class.forName(args[i]);
                Object instance = service.getDeclaredConstructor().newInstance();
                for (Method method : service.getDeclaredMethods()) {
                    Object answer = method.invoke(instance, new Object[method.getParameterCount()]);
                    System.out.println(service.getSimpleName() + "." + method.getName() + " "
                                       + mapper.writeValueAsString(answer));
                }
            }
        } else if (args[0].equals("signatures")) {
            for (Method method : Class.forName(args[1]).getDeclaredMethods()) {
                StringBuilder line = new StringBuilder(method.getGenericReturnType().getTypeName());
                line.append(' ').append(method.getName()).append('(');
                for (int i = 0; i < method.getParameterCount(); ++i)
                    line.append(i == 0 ? "" : ", ").append(method.getGenericParameterTypes()[i].getTypeName());
                System.out.println(line.append(')'));
            }
        } else if (args[0].equals("bindings")) {
            for (int i = 1; i < args.length; ++i) {
                for (Method method : Class.forName(args[i]).getDeclaredMethods()) {
                    for (Annotation[] annotations : method.getParameterAnnotations()) {
                        for (Annotation annotation : annotations) {
                            String name = bindingName(annotation);
                            if (name != null) System.out.println(method.getName() + " " + name);
                        }
                    }
                }
            }
        } else {
            for (RecordComponent component : Class.forName(args[1]).getRecordComponents()) {
                if (!component.getName().equals(args[2])) continue;
                String regexp = component.getAccessor().getAnnotation(Pattern.class).regexp();
                for (int i = 3; i < args.length; ++i)
                    System.out.println(java.util.regex.Pattern.matches(regexp, args[i]));
            }
        }
    }

    // The name a binding gives, "" when it gives none; null for other annotations.
    static String bindingName(Annotation annotation) {
        if (annotation instanceof PathVariable a) return a.value() + a.name();
        if (annotation instanceof RequestParam a) return a.value() + a.name();
        if (annotation instanceof RequestHeader a) return a.value() + a.name();
        if (annotation instanceof CookieValue a) return a.value() + a.name();
        return null;
    }
}
"""

# By fixture: a record, a JSON body to read into it, and members the JSON written back must
# hold. Then record components with their document pattern and strings to try.
FORBIDDEN_NAMES = {name: name for name in ("notify", "getClass", "toString", "finalize", "notifyAll", "notify1",
                                           "equals", "class", "$id", "1st", "a.b")}
RUNTIME_RECORDS = {
    "runtime.yaml": ("com.example.pets.shared.dto.Account", {"id": 3000000000, "rank": 7, "ratio": 0.5},
                     {"id": 3000000000}),
    "hostile.yaml": ("com.example.pets.shared.dto.Forbidden",
                     {**FORBIDDEN_NAMES, "wait": 1, "hashCode": 2, "clone": True},
                     {**FORBIDDEN_NAMES, "wait": 1, "hashCode": 2, "clone": True}),
    "extension_members.yaml": ("com.example.pets.default1.PostRootRequestDTO",
                               {"text": "a", "label": {"name": "b"}}, {"text": "a", "label": {"name": "b"}}),
}
# By fixture: a compiled class and the signatures its methods must have, as reflection
# writes them (return type, name, parameter types).
SIGNATURES = {
    "skipped_bodies.yaml": ("com.example.pets.default1.DefaultService", [
        "void acceptCall()", "void exportReport()", "void upload()",
        "com.example.pets.shared.dto.Limit getLimits(java.lang.String)", "com.example.pets.shared.dto.Report latestReport()",
        "com.example.pets.shared.dto.Session createSession(com.example.pets.shared.dto.Tags)"]),
    INTEGER_TABLE: ("com.example.pets.ints.IntsService", [
        *[f"void {where}Slot({', '.join(java for _, _, java, _ in INTEGER_ROWS.values())})"
          for where in ("path", "query", "header", "cookie")],
        "void propertySlot(com.example.pets.ints.PropertySlotRequestDTO)",
        *[f"{java} result{name.title().replace('_', '')}()" for name, (_, _, java, _) in INTEGER_ROWS.items()]]),
}
RUNTIME_PATTERNS = [
    ("homepage", "^https://", ["https://example.com", "http://example.com", "xhttps://", "https://\nx"]),
    ("code", "ab+c$", ["abbc", "xxabc", "abcx", "ac", "ab\nabc", "abc\n", "x[$]"]),
    ("bracket", "[$]", ["a$", "ab"]),
    ("note", "x.y", ["xzy", "x\ny", "axzyb", "xy"]),
]


def java_run(classes, commands):
    """Runs JacksonCheck's commands (each a list of arguments) in one JVM: the answer of each
    (empty after one that failed), and the run."""
    arguments = [argument for command in commands for argument in [*command, "--"]]
    run = subprocess.run(["java", "-cp", ":".join([classes, *JARS]), "JacksonCheck", *arguments],
                         capture_output=True, text=True)
    answers = run.stdout.split("== done\n")[:len(commands)]
    return answers + [""] * (len(commands) - len(answers)), run


def ecmascript_searches(searches):
    """For each (pattern, texts), whether node's RegExp finds the pattern in each text."""
    script = ("for (const [p, t] of JSON.parse(process.argv[1])) "
              "console.log(t.map(s => new RegExp(p).test(s)).join(' '));")
    result = subprocess.run(["node", "-e", script, json.dumps(searches)], capture_output=True, text=True)
    return [line.split() for line in result.stdout.splitlines()]


def generated_classes(output, suffix):
    """The qualified names of the main classes whose names end with the suffix."""
    root = os.path.join(output, "src", "main", "java")
    return sorted(os.path.relpath(path, root)[:-5].replace(os.sep, ".")
                  for path in glob.glob(os.path.join(root, "**", f"*{suffix}.java"), recursive=True))


class Project:
    """One generation: the fixture (and the version it was declared as) and where its project is."""

    def __init__(self, fixture, version, index, scratch):
        self.fixture = fixture
        self.label = fixture if version is None else f"{fixture} as {version}"
        # Each project in a package of its own, so that all compile together.
        self.package = f"{PACKAGE}{index}"
        self.output = os.path.join(scratch, f"project{index}")

    def rebased(self, text):
        """A class or path the tables name under com.example.pets, in the project's package."""
        return text.replace(PACKAGE, self.package).replace(PACKAGE.replace(".", "/"), self.package.replace(".", "/"))


def runtime_commands(project):
    """JacksonCheck's commands for the project, by the name its answer is judged under."""
    fixture = project.fixture
    commands = {"services": ["services", *generated_classes(project.output, "ServiceImpl")],
                "bindings": ["bindings", *generated_classes(project.output, "Controller")]}
    if fixture in SIGNATURES:
        commands["signatures"] = ["signatures", project.rebased(SIGNATURES[fixture][0])]
    if fixture in RUNTIME_RECORDS:
        record, body, _ = RUNTIME_RECORDS[fixture]
        commands["read"] = ["read", project.rebased(record), json.dumps(body)]
    for component, _, texts in RUNTIME_PATTERNS if fixture == "runtime.yaml" else []:
        commands[component] = ["pattern", project.rebased(record), component, *texts]
    return commands


def judge_runtime(project, answer, searches):
    """The answers of the project's commands under Jackson: what fails is printed; returns the
    failure count. searches holds node's verdicts on RUNTIME_PATTERNS."""
    fixture, label = project.fixture, project.label
    failures = 0
    if len(answer["services"].splitlines()) == 0:
        print(f"{label}: no service answer was written")
        failures += 1
    unnamed = [line for line in answer["bindings"].splitlines() if line.partition(" ")[2] == ""]
    if not answer["bindings"] or unnamed:
        print(f"{label}: bindings without a name: {unnamed}\n{answer['bindings']}")
        failures += 1
    if fixture in SIGNATURES:
        interface, expected_signatures = SIGNATURES[fixture]
        expected_signatures = [project.rebased(signature) for signature in expected_signatures]
        if sorted(answer["signatures"].splitlines()) != sorted(expected_signatures):
            print(f"{label}: {interface} has the methods\n{answer['signatures']}instead of {expected_signatures}")
            failures += 1
    if fixture in RUNTIME_RECORDS:
        record, body, expected = RUNTIME_RECORDS[fixture]
        written = json.loads(answer["read"]) if answer["read"] else {}
        if {key: written.get(key) for key in expected} != expected:
            print(f"{label}: {body} read into {record} gave:\n{answer['read']}")
            failures += 1
    for (component, pattern, texts), ecmascript in zip(RUNTIME_PATTERNS if fixture == "runtime.yaml" else [],
                                                       searches):
        java = answer[component].split()
        if java != ecmascript:
            print(f"{label}: @Pattern of {component} ({pattern}) accepts {java}, the document's pattern {ecmascript}"
                  f" for {texts}")
            failures += 1
    return failures


def check_runtime(projects, classes):
    """All projects under Jackson, in one JVM: what fails is printed; returns the failure count."""
    commands = [runtime_commands(project) for project in projects]
    answers, run = java_run(classes, [command for named in commands for command in named.values()])
    failures = 0
    if run.returncode != 0:
        print(f"the checks under Jackson failed:\n{run.stdout}{run.stderr}")
        failures += 1
    searches = ecmascript_searches([[pattern, texts] for _, pattern, texts in RUNTIME_PATTERNS])
    for project, named in zip(projects, commands):
        failures += judge_runtime(project, dict(zip(named, answers)), searches)
        answers = answers[len(named):]
    return failures


def check_constraints(projects):
    """Every constraint on a type it applies to, by the sources; the tables' also at run time,
    in one run, where the map tables' bodies also make their round trips. What fails is
    printed; returns the failure count."""
    failures = 0
    for project in projects:
        misplaced, checked = spring_constraints.check_sources(project.output)
        if misplaced:
            print(f"{project.label}: constraints on types they do not apply to:\n" + "\n".join(misplaced))
            failures += 1
        if project.fixture == TABLE and checked < TABLE_CONSTRAINTS:
            print(f"{project.label}: only {checked} constraints were judged")
            failures += 1
    tables = [project for project in projects if project.fixture in (TABLE, MAP_TABLE, INTEGER_TABLE)]
    trips = [(project, project.rebased(ROUND_TRIPS[project.fixture][0]), handler, body, violations)
             for project in tables if project.fixture in ROUND_TRIPS
             for handler, body, violations in ROUND_TRIPS[project.fixture][1]]
    refused, validated, answers = spring_constraints.run_validator(
        *[project.output for project in tables],
        round_trips=[(controller, handler, json.dumps(body)) for _, controller, handler, body, _ in trips])
    if refused or len(validated) == 0:
        print("Hibernate Validator refused:\n" + "\n".join(refused))
        failures += 1
    for (project, _, handler, body, violations), answer in zip(trips, answers):
        written, _, found = answer.partition("\t")
        if answer.startswith("error: ") or json.loads(written) != body or found.split() != violations:
            print(f"{project.label}: {handler} read {json.dumps(body)}, wrote it back and found the violations"
                  f" {violations} of it as:\n  {answer}")
            failures += 1
    return failures


def compile_projects(projects, classes, *extra_sources):
    sources = [path for project in projects
               for path in sorted(glob.glob(os.path.join(project.output, "src", "**", "*.java"), recursive=True))]
    sources += list(extra_sources) + sorted(glob.glob(os.path.join(FIXTURES, "stubs", "**", "*.java"), recursive=True))
    command = ["javac", "--release", "17", "-encoding", "US-ASCII", "-Werror", "-Xlint:-options",
               "-proc:none", "-d", classes, "-cp", ":".join(JARS)] + sources
    return subprocess.run(command, capture_output=True, text=True)


def fixture_document(fixture, version, scratch):
    """The fixture's path, or with a version that of its copy in scratch declaring it."""
    if fixture in (TABLE, MAP_TABLE, INTEGER_TABLE):
        document = os.path.join(scratch, f"{fixture.replace(' ', '_')}_{version}.yaml")
        with open(document, "w", encoding="utf-8") as stream:
            stream.write(table_document() if fixture == TABLE else
                         map_table_document(version or "3.1.0") if fixture == MAP_TABLE else
                         integer_table_document(version or "3.1.0"))
        return document
    document = os.path.join(FIXTURES, fixture)
    if version is None:
        return document
    with open(document, encoding="utf-8") as stream:
        _, _, rest = stream.read().partition("\n")
    document = os.path.join(scratch, fixture)
    with open(document, "w", encoding="utf-8") as stream:
        stream.write(f"openapi: {version}\n{rest}")
    return document


def regenerated_project(zarvane, index, scratch):
    """pets.yaml's project regenerated over the one of an earlier description with a kennels tag
    more, its service class filled in; None, the failure printed, when the run does not keep
    what the filled-in class needs."""
    project = Project("pets.yaml", None, index, scratch)
    project.label = "pets.yaml regenerated over a project with a kennels tag more"
    with open(os.path.join(FIXTURES, "pets.yaml"), encoding="utf-8") as stream:
        earlier = yaml.safe_load(stream)
    earlier["paths"]["/kennels/{id}"] = {"get": {
        "operationId": "showKennel", "tags": ["kennels"],
        "parameters": [{"name": "id", "in": "path", "required": True, "schema": {"type": "string"}}],
        "responses": {"200": {"description": "ok", "content": {"application/json": {
            "schema": {"$ref": "#/components/schemas/Kennel"}}}}}}}
    earlier["components"]["schemas"]["Kennel"] = {"type": "object", "properties": {"name": {"type": "string"}}}
    earlier_document = os.path.join(scratch, "earlier.json")
    with open(earlier_document, "w", encoding="utf-8") as stream:
        json.dump(earlier, stream)
    told = []
    for document in (earlier_document, os.path.join(FIXTURES, "pets.yaml")):
        run = subprocess.run([zarvane, "generate", "server", "spring", "-o", project.output, "--package-name",
                              project.package, document], capture_output=True, text=True)
        if run.returncode != 0:
            print(f"{project.label}: generate {document} failed ({run.returncode}):\n{run.stdout}{run.stderr}")
            return None
        told.append(run.stderr)
        if len(told) == 1:
            filled_in = os.path.join(project.output, project.rebased("src/main/java/com/example/pets/kennels"),
                                     "KennelsServiceImpl.java")
            with open(filled_in, "a", encoding="utf-8") as stream:
                stream.write("// the user's work\n")
    sources = os.path.join(project.output, project.rebased("src/main/java/com/example/pets"))
    expected = [
        f"Kept {filled_in}: an earlier run wrote it and this one does not, but it was changed since",
        f"Kept {sources}/kennels/KennelsService.java: an earlier run wrote it and this one does not, but the kept "
        f"{filled_in} imports it",
        f"Kept {sources}/shared/dto/Kennel.java: an earlier run wrote it and this one does not, but the kept "
        f"{filled_in} imports it",
    ]
    kept = [line for line in told[1].splitlines() if line.startswith("Kept ")]
    if kept != expected:
        print(f"{project.label}: the run named as kept\n" + "\n".join(kept) + "\ninstead of\n" + "\n".join(expected))
        return None
    return project


def main():
    zarvane = sys.argv[1]
    if shutil.which("javac") is None or shutil.which("java") is None:
        fail("javac or java is missing: scripts/setup.sh installs openjdk-17-jdk-headless")
    if shutil.which("node") is None:
        fail("node is missing: scripts/setup.sh installs it")
    missing = [jar for jar in JARS if not os.path.isfile(jar)] + spring_constraints.missing_validator_jars()
    if missing:
        fail("missing jars (scripts/setup.sh installs them): " + ", ".join(missing))
    failures = 0
    runs = [(fixture, None, expected) for fixture, expected in CASES]
    runs += [(fixture, "3.0.3", expected) for fixture, expected in CASES if fixture in ALSO_AS_OPENAPI_30]
    with tempfile.TemporaryDirectory() as scratch:
        projects = []
        for index, (fixture, version, expected) in enumerate(runs):
            project = Project(fixture, version, index, scratch)
            document = fixture_document(fixture, version, scratch)
            run = subprocess.run([zarvane, "generate", "server", "spring", "-o", project.output, "--package-name",
                                  project.package, document],
                                 capture_output=True, text=True)
            if run.returncode != 0:
                print(f"{project.label}: generate failed ({run.returncode}):\n{run.stdout}{run.stderr}")
                failures += 1
                continue
            untold = [warning for warning in WARNINGS.get(fixture, []) if warning not in run.stderr]
            if untold:
                print(f"{project.label}: standard error does not tell {untold}:\n{run.stderr}")
                failures += 1
            absent = [path for path in map(project.rebased, expected)
                      if not os.path.isfile(os.path.join(project.output, path))]
            if absent:
                print(f"{project.label}: not generated: {absent}")
                failures += 1
            for path, texts in NESTED_RECORDS.items() if fixture == MAP_TABLE else []:
                with open(os.path.join(project.output, project.rebased(path)), encoding="utf-8") as stream:
                    source = stream.read()
                if any(text not in source for text in texts):
                    print(f"{project.label}: {path} does not hold {texts}:\n{source}")
                    failures += 1
            projects.append(project)
        regenerated = regenerated_project(zarvane, len(runs), scratch)
        if regenerated is None:
            failures += 1
        else:
            projects.append(regenerated)
        classes = os.path.join(scratch, "classes")
        os.mkdir(classes)
        with open(os.path.join(scratch, "JacksonCheck.java"), "w", encoding="utf-8") as stream:
            stream.write(JACKSON_CHECK)
        result = compile_projects(projects, classes, os.path.join(scratch, "JacksonCheck.java"))
        if result.returncode != 0:
            places = "".join(f"\n  {project.package}: {project.label}" for project in projects)
            fail(f"javac refused the generated sources (by package:{places}):\n{result.stdout}{result.stderr}")
        failures += check_runtime(projects, classes)
        failures += check_constraints(projects)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
