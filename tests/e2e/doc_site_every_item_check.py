"""What the reader of the Kennel fixture's single page must find, read from the document
Chromium built and reduced to what is visible: each constraint with its comparison, merged,
nested and alternative members with their enums, defaults, consts and descriptions (numbers
as JSON writes them), eight objects down as at the top, arrays of a schema or null and arrays
of items choosing among schemas named, linked and drawn wherever they stand, readOnly and writeOnly properties on their side only, in the property
lists and in the generated examples, form and multipart bodies (a part with the content type
its encoding names), one body shared by the cURL
and fetch samples, a long sample shown once and linked from its second place, statuses on
one line, sidebar paths not cut off, schemes by name, the API's title and the search link;
example URLs with the server's variables at their defaults as written; choices among values
as the values with their titles; an array among alternatives grouped, with its bounds; a
parameter of each location deprecated by itself shown so; an alternative's label, type, badges
and constraints apart, as its text runs on the page.

Used by doc_site_generated_check.py on the page Chromium dumped.
"""

import html.parser
import json
import re

KENNEL = "doc_site_every_item.yaml"


class Element:
    def __init__(self, tag, attrs):
        self.tag = tag
        self.attrs = dict(attrs)
        self.children = []

    def classes(self):
        return (self.attrs.get("class") or "").split()

    def strings(self):
        """The texts within, in page order."""
        parts = []
        pending = [self]
        while pending:
            node = pending.pop()
            if isinstance(node, str):
                parts.append(node)
            else:
                pending.extend(reversed(node.children))
        return parts

    def text(self):
        return " ".join(" ".join(self.strings()).split())

    def words(self):
        """The text as the page runs it, with no space put between elements: what a reader who
        copies it gets where the elements stand inline."""
        return " ".join("".join(self.strings()).split())

    def find_all(self, tag=None, cls=None):
        found = []
        pending = list(reversed(self.children))
        while pending:
            node = pending.pop()
            if isinstance(node, str):
                continue
            if (tag is None or node.tag == tag) and (cls is None or cls in node.classes()):
                found.append(node)
            pending.extend(reversed(node.children))
        return found


class Tree(html.parser.HTMLParser):
    VOID = {"meta", "link", "br", "img", "input", "hr", "source", "area", "base", "col", "embed", "wbr"}

    def __init__(self, source):
        super().__init__(convert_charrefs=True)
        self.root = Element("#document", [])
        self.open = [self.root]
        self.feed(source)

    def handle_starttag(self, tag, attrs):
        element = Element(tag, attrs)
        self.open[-1].children.append(element)
        if tag not in self.VOID:
            self.open.append(element)

    def handle_endtag(self, tag):
        for depth in range(len(self.open) - 1, 0, -1):
            if self.open[depth].tag == tag:
                del self.open[depth:]
                return

    def handle_data(self, data):
        self.open[-1].children.append(data)


class Page:
    """A built page read element by element, with the failures found on it as texts."""

    def __init__(self, source):
        self.root = Tree(source).root
        self.failures = []

    def expect(self, condition, message):
        if not condition:
            self.failures.append(message)

    def one(self, elements, what):
        if len(elements) != 1:
            self.failures.append(f"{what}: {len(elements)} found")
            return Element("missing", [])
        return elements[0]

    def operation(self, summary):
        return self.one([article for article in self.root.find_all("article", "operation")
                         if any(h.text() == summary for h in article.find_all("h3"))], f"operation {summary!r}")

    def resource(self, name):
        return self.one([article for article in self.root.find_all("article", "resource")
                         if article.find_all("h3")[0].text().split(" ")[0] == name], f"resource {name!r}")

    def field(self, scope, name):
        return self.one([f for f in scope.find_all("li", "field")
                         if f.find_all("code")[0].text() == name], f"field {name!r}")

    def has(self, scope, texts, what):
        shown = scope.text()
        for text in texts:
            self.expect(text in shown, f"{what}: {text!r} not in {shown[:1500]!r}")


def alternative_line(alternative):
    """The line of an alternative (label, type, badges, constraints) as the page runs it: no
    space put between its parts but the page's own, the constraints' items, which the page lays
    out apart, one space apart."""
    pieces = []
    for part in alternative.children:
        if isinstance(part, str):
            pieces.append(part)
        elif part.tag == "ul":
            pieces.append(" ".join(item.words() for item in part.children if isinstance(item, Element)))
        elif part.tag not in ("div", "details"):
            pieces.append(part.words())
    return " ".join("".join(pieces).split())


def field_names(scope):
    return {f.find_all("code")[0].text() for f in scope.find_all("li", "field")}


def check_kennel_page(source):
    """The failures found on the single page of the Kennel fixture, as texts."""
    page = Page(source)
    root, expect, one, has = page.root, page.expect, page.one, page.has
    operation, resource, field = page.operation, page.resource, page.field

    title = one(root.find_all("title"), "title")
    expect(title.text() == "Kennel API", f"title {title.text()!r}, expected the API's title")
    search = one(root.find_all("a", "search-link"), "search link in the header")
    expect((search.attrs.get("href") or "").rstrip("/").endswith("/search"), f"search link to {search.attrs}")

    text = root.text()
    expect("minimum: 0" not in text, "a 3.0 exclusive minimum 0 is shown as the inclusive minimum: 0")
    expect('"not"' not in text, "a schema is dumped as JSON Schema text")

    housecat = resource("Housecat")
    has(field(housecat, "lives"), ["lives integer greater than: 0 maximum: 9"], "Housecat.lives")
    has(field(housecat, "purrs"), ["purrs boolean required", "Whether it purrs"], "Housecat.purrs")
    has(field(resource("Dog"), "barkVolume"), ["barkVolume number less than: 11 multiple of: 0.5"], "Dog.barkVolume")

    pet = resource("Pet")
    expect({"id", "secret", "name", "sizes", "owner", "legacyCode", "animal"} <= field_names(pet),
           f"Pet's merged properties: {sorted(field_names(pet))}")
    has(field(pet, "id"), ["required", "read-only", "pattern: ^[a-z]{3}$"], "Pet.id")
    has(field(pet, "secret"), ["write-only"], "Pet.secret")
    has(field(pet, "name"), ["default: \"Rex\"", "example: \"Fido\"", "min length: 1"], "Pet.name")
    has(field(pet, "sizes"), ["unique items", 'items one of: "small", "large"'], "Pet.sizes")
    has(field(pet, "owner"), ["address", "street", "The street of the owner"], "Pet.owner nested")
    has(field(pet, "legacyCode"), ["deprecated"], "Pet.legacyCode")
    # A property Base and Pet's own member both write reads as one schema of both.
    has(field(pet, "nickname"), ["nickname string min length: 2 max length: 5"], "Pet.nickname (merged)")
    has(field(pet, "coat"), ['coat string one of: "short"', "The coat of the pet"], "Pet.coat (merged)")
    expect('"long"' not in field(pet, "coat").text(), "Pet.coat shows a value Pet's member refuses")
    health = field(pet, "health")
    has(field(health, "weightKg"), ["weightKg number minimum: 2 maximum: 90"], "Pet.health.weightKg (merged)")
    has(field(health, "vaccinated"), ["vaccinated boolean"], "Pet.health.vaccinated (from Pet's member)")
    base = resource("Base")
    has(field(base, "nickname"), ["nickname string min length: 1 max length: 10"], "Base.nickname")
    has(field(base, "coat"), ['one of: "short", "long", "curly"'], "Base.coat")
    expect("vaccinated" not in base.text(), "Base shows a member only Pet writes")
    has(field(pet, "animal"), ["one of:", "Housecat", "purrs", "greater than: 0", "Dog", "barkVolume"], "Pet.animal")

    # Inside an inline object and inside alternatives, as at the top.
    toy = field(pet, "toy")
    has(field(toy, "kind"), ['kind string one of: "ball"'], "Pet.toy.kind (a const)")
    has(field(toy, "level"), ["level integer default: 2 one of: 1, 2, 3"], "Pet.toy.level")
    has(field(toy, "colours"), ['items one of: "red", "blue"'], "Pet.toy.colours")
    has(field(toy, "weight"), ["weight number or null", "Weight in kilograms", "minimum: 1 maximum: 20"], "Pet.toy.weight")
    size = field(toy, "size")
    has(size, ["size Size", "The size of the toy"], "Pet.toy.size (an allOf of one reference)")
    expect([a.text() for a in size.find_all("a", "type")] == ["Size"], "Pet.toy.size does not link to Size")
    has(field(toy, "anything"), ["anything <any>"], "Pet.toy.anything")
    expect(all("<any>" not in field(toy, name).text() for name in ("kind", "level", "weight", "size")),
           "a constrained member of Pet.toy reads <any>")
    has(field(pet, "mood"), ['one of: "calm"', "Resting quietly", "one of: 7, 8", "default: 8", "Walk",
                             'pace string default: "slow" one of: "slow", "fast"'], "Pet.mood alternatives")
    # An alternative's label, type, badges and constraints stand inline: each word apart.
    heads = [alternative_line(alternative) for alternative in root.find_all("li", "alternative")]
    for head in ('string one of: "calm"', "integer default: 8 one of: 7, 8", "Walk object deprecated"):
        expect(head in heads, f"no alternative reads {head!r}: {heads[:12]}")
    run_together = [head for head in heads
                    if re.search(r"\S(one of:|default:|minimum:|max items:|deprecated|read-only|write-only)", head)]
    expect(not run_together, f"alternatives whose words run together: {run_together}")
    expect('"7"' not in field(pet, "mood").text(), "Pet.mood: a number is quoted")

    # Examples the generator made hold what the side carries: no readOnly id sent, no
    # writeOnly secret returned.
    replace = operation("Replace a pet")
    samples = [code.text() for code in replace.find_all("pre")]
    sent = re.search(r"-d '(.*)'$", next((s for s in samples if s.startswith("curl")), ""))
    returned = next((s for s in samples if s.startswith("{")), "{}")
    expect(sent and "id" not in json.loads(sent.group(1)) and "secret" in json.loads(sent.group(1)),
           f"Replace a pet sends {sent and sent.group(1)!r}: readOnly id out, writeOnly secret in")
    expect("secret" not in json.loads(returned) and "id" in json.loads(returned),
           f"Replace a pet returns {returned!r}: writeOnly secret out, readOnly id in")

    wrapped = [status.text() for status in root.find_all("code", "status") if "data-wrapped" in status.attrs]
    expect(not wrapped, f"statuses broken over lines: {wrapped}")
    clipped = [item.text() for item in root.find_all("li", "operation-item")
               if any("data-clipped" in code.attrs for code in item.find_all("code"))]
    expect(not clipped, f"sidebar paths cut off: {clipped}")

    register = operation("Register a pet")
    body = one(register.find_all("div", "request-body"), "request body of Register a pet")
    names = field_names(body)
    expect("secret" in names and "name" in names and "id" not in names,
           f"request body of Register a pet shows {sorted(names)}: readOnly id out, writeOnly secret in")
    schemas = one(register.find_all("details", "response-schema"), "response schema of Register a pet")
    names = field_names(schemas)
    expect(names == {"ticket", "additionalNote"}, f"201 response shows {sorted(names)}: writeOnly password out")
    has(register, ["kennelKey", "rexTheDog"], "Register a pet")
    samples = [code.text() for code in register.find_all("pre")]
    curl = next((s for s in samples if s.startswith("curl")), "")
    fetch = next((s for s in samples if "fetch(" in s), "")
    curl_body = re.search(r"-d '(.*)'$", curl)
    fetch_body = re.search(r"body: JSON\.stringify\((.*)\) \}\);", fetch)
    expect(curl_body and fetch_body and json.loads(curl_body.group(1)) == json.loads(fetch_body.group(1)),
           f"cURL and fetch send different bodies: {curl!r} {fetch!r}")
    expect("const json = await response.json();" in fetch, f"the fetch sample does not read JSON: {fetch!r}")

    # The server's variables stand at their defaults as written ("kennel.example.com:8443",
    # "/v2/"), its final "/" and each path's first making one "/".
    urls = [url for code in root.find_all("pre")
            for url in re.findall(r"https://kennel\.example\.com:8443/v2/+[^'\s]*", code.text())]
    expect(len(urls) >= 14 and not any("/v2//" in url for url in urls),
           f"example requests join the server and the path with more than one slash: {urls}")
    expect("%" not in "".join(code.text() for code in root.find_all("pre") if "kennel.example" in code.text()),
           "an example request percent-encodes a server variable's default")

    # A choice among values reads as its values, with their titles, as a parameter, a
    # property, items and a body; an array among alternatives is one alternative, its items'
    # alternatives grouped, and shows its own bounds.
    feed, feed_entry = operation("Read the feed"), resource("Feed")
    order = 'order string one of: "newest-first" (NEWEST), "oldest-first" (OLDEST)'
    has(field(feed, "order"), [order], "Read the feed.order")
    has(field(feed_entry, "order"), [order], "Feed.order")
    has(field(feed_entry, "moods"), ['moods array of strings items one of: "calm", "playful"'], "Feed.moods")
    has(one(feed.find_all("div", "request-body"), "body of Read the feed"), ["integer one of: 1 (FIRST), 2 (SECOND)"],
        "Read the feed's body")
    expect("FIRST or SECOND" not in feed.text() and "NEWEST or OLDEST" not in root.text(),
           "a choice among values is named by its titles")
    for scope, what in ((field(feed, "sizes"), "Read the feed.sizes"), (field(feed_entry, "sizes"), "Feed.sizes")):
        has(scope, ["sizes string or array of (nulls or Size)", "one of:", "array of (nulls or Size) max items: 100"],
            what)

    listing = operation("List the pets")
    has(listing, ["No authentication", "array of Pet"], "List the pets")
    link = [a for a in listing.find_all("a", "type") if a.text() == "array of Pet"]
    expect(link and "#" in link[0].attrs.get("href", ""), "List the pets: array of Pet does not link to Pet")
    example = next((s for s in (code.text() for code in listing.find_all("pre")) if s.startswith("[")), "")
    expect(example.startswith("[ {"), f"List the pets: the array example has no item: {example!r}")
    expect("secret" not in json.loads(example or "[{}]")[0], f"List the pets returns the writeOnly secret: {example!r}")

    upload = operation("Upload a photo")
    has(upload, ["multipart/form-data", "photoFile", "caption string max length: 80",
                 "petId integer required greater than: 0"], "Upload a photo")
    samples = [code.text() for code in upload.find_all("pre")]
    expect(any("-F 'taken={\"year\":2024};type=application/json'" in s for s in samples) and
           any("form.append('taken', new Blob(['{\"year\":2024}'], { type: 'application/json' }))" in s for s in samples),
           f"Upload a photo does not send its part taken as application/json: {samples}")
    # Parameters without a schema, and numbers with every digit the document gives.
    search = operation("Search the pets")
    has(field(search, "filter"), ["filter application/json"], "Search.filter (a media type without a schema)")
    has(field(search, "X-Anything"), ["X-Anything <any>"], "Search.X-Anything (neither schema nor content)")
    # A parameter's own deprecation, in each location.
    certificates = operation("List the certificates of a vaccination")
    for scope, name, shown in ((search, "filter", "filter application/json deprecated"),
                               (search, "X-Anything", "X-Anything <any> deprecated"),
                               (search, "visit", "visit string deprecated"),
                               (certificates, "vaccinationId", "vaccinationId integer required deprecated")):
        has(field(scope, name), [shown], f"{name} (deprecated)")
    expect("deprecated" not in field(certificates, "petId").text(), "petId, not deprecated, reads deprecated")
    has(field(search, "chip"), ["chip integer minimum: -9223372036854775808 maximum: 9223372036854775807 "
                                "default: 9223372036854775807 example: 18446744073709551615 "
                                "one of: 9007199254740993, 12345678901234567890123"], "Search.chip")
    has(field(search, "ratio"), ["ratio number greater than: 0.1000000000000000000000000001 multiple of: 0.010"],
        "Search.ratio")
    has(field(search, "note"), ["note string max length: 9007199254740993"], "Search.note")
    has(operation("Sign in"), ["application/x-www-form-urlencoded", "username string required",
                               "rememberMe boolean default: false"], "Sign in")

    # A long sample shown twice on the page is written once; the second place links to it.
    receipts = [figure for figure in root.find_all("figure", "code") if "Kennel receipt line." in figure.text()]
    shown_at = [a.attrs.get("href") for a in root.find_all("a")
                if a.text() == "The same sample as shown elsewhere on this page"]
    expect(len(receipts) == 1 and shown_at == ["#" + (receipts[0].attrs.get("id") or "")],
           f"the long receipt is shown {len(receipts)} times, linked from {shown_at}")

    # An array wherever it stands names its items' schema and every other type it holds, and
    # links to that schema; items choosing among schemas are named, linked and drawn.
    def links_to(scope, text, target, what):
        found = [a.attrs.get("href", "") for a in scope.find_all("a") if a.text() == text]
        expect(found and all(href.endswith("#resource_" + target) for href in found),
               f"{what}: {text!r} links to {found}, expected #resource_{target}")

    litters = operation("Register litters")
    litter_places = [(resource("Litter"), "Litter"), (field(resource("Yard"), "litter"), "Yard.litter"),
                     (one(litters.find_all("div", "request-body"), "request body of Register litters"),
                      "Register litters' body"),
                     (one(litters.find_all("details", "response-schema"), "response of Register litters"),
                      "Register litters' response")]
    for scope, what in litter_places:
        has(scope, ["array of Housecat or null"], what)
        links_to(scope, "array of Housecat or null", "Cat", what)
    has(field(litters, "sizes"), ["sizes array of Size or null"], "Register litters.sizes")
    links_to(field(litters, "sizes"), "array of Size or null", "Size", "Register litters.sizes")
    pack = operation("Form a pack")
    pack_places = [(resource("Pack"), "Pack"), (field(resource("Yard"), "pack"), "Yard.pack"),
                   (one(pack.find_all("div", "request-body"), "request body of Form a pack"), "Form a pack's body"),
                   (one(pack.find_all("details", "response-schema"), "response of Form a pack"), "Form a pack's response")]
    for scope, what in pack_places:
        has(scope, ["array of (Housecat or Dog)", "Housecat", "purrs", "Dog", "barkVolume"], what)
        links_to(scope, "Housecat", "Cat", what)
        links_to(scope, "Dog", "Dog", what)
    either = field(resource("Yard"), "either")
    has(either, ["either array of (Housecat or Dog) or string", "any of:", "array of (Housecat or Dog)", "one of:"],
        "Yard.either")
    links_to(either, "Housecat", "Cat", "Yard.either")
    links_to(either, "Dog", "Dog", "Yard.either")
    # Eight objects down, as at the top.
    bottom = field(resource("Yard"), "plan")
    for level in range(2, 9):
        bottom = field(bottom, f"l{level}")
    has(field(bottom, "unit"), ['unit string one of: "tokens", "words"'], "Yard.plan...l8.unit")
    has(field(bottom, "chunking"), ["one of:", "Auto", "Static", "maxChunkTokens integer minimum: 100 maximum: 4096"],
        "Yard.plan...l8.chunking")

    overview = one(root.find_all("section", "overview"), "overview")
    schemes = [h.text() for h in overview.find_all("h5", "scheme-name")]
    expect(schemes == ["kennelKey apiKey"], f"security schemes headed {schemes}")
    return page.failures
