#!/usr/bin/env python3
"""Collects a sample of the Markdown descriptions of GitHub's REST description (npm's
@octokit/openapi, MIT licence, see NOTICE) into the seed folder of the renderer's fuzz target:
    collect_descriptions.py .../@octokit/openapi/generated/api.github.com.json [count]
The sample is fixed by the source: descriptions that use some Markdown, picked evenly in
sorted order, so that a rerun on the same version writes the same files."""
import json
import pathlib
import sys

MARKDOWN_SIGNS = ("[", "`", "*", "|", "<", "&", "#", "\n- ", "\n1. ", "  \n")


def descriptions(document):
    found = set()
    pending = [document]
    while pending:  # a stack, not recursion: the document is deep
        node = pending.pop()
        if isinstance(node, dict):
            for key, value in node.items():
                if key == "description" and isinstance(value, str):
                    found.add(value)
                else:
                    pending.append(value)
        elif isinstance(node, list):
            pending.extend(node)
    return sorted(text for text in found if any(sign in text for sign in MARKDOWN_SIGNS))


def main():
    source = pathlib.Path(sys.argv[1])
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    texts = descriptions(json.loads(source.read_text(encoding="utf-8")))
    picked = [texts[index * len(texts) // count] for index in range(min(count, len(texts)))]
    corpus = pathlib.Path(__file__).resolve().parent / "markdown_to_html_corpus"
    corpus.mkdir(exist_ok=True)
    for old in corpus.glob("github_*.md"):
        old.unlink()
    for index, text in enumerate(picked):
        (corpus / f"github_{index:03}.md").write_text(text, encoding="utf-8")
    print(f"{len(picked)} of {len(texts)} descriptions written to {corpus}")


if __name__ == "__main__":
    main()
