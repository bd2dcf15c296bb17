#pragma once

// What the end-to-end tests of diff share: the start of a small document, and how a line of
// a report and a place in a document are found by reading characters, not by any reader of ours.

#include <string>

// The start of a document whose only operation, GET on the path, answers the schema
// component of that name, which the components' schemas written after it give.
std::string answeringComponent(const std::string& title, const std::string& path, const std::string& schema,
                               const std::string& version = "3.0.3");

// How many lines of the text are the line.
long linesEqualTo(const std::string& text, const std::string& line);

// Where a text stands in a document: "line:column" of the first character of at, looked for
// after after.
std::string placeOf(const std::string& text, const std::string& after, const std::string& at);
