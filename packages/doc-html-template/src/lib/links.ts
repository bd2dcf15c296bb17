// A link in a list: a usage entry or a sidebar entry.
export interface LinkData {
  href: string;
  label: string;
}

// Link targets that come from the API description (contact, licence, external docs) are
// followed only for schemes a reader expects; anything else (javascript:, data:) is shown as
// text instead of becoming a link.
const allowedSchemes = new Set(['http', 'https', 'mailto']);

// What a browser makes of an address before reading its scheme: control characters and
// spaces at either end dropped, tabs and line breaks anywhere removed ("\u0001java\tscript:"
// is javascript:).
function asBrowserReads(url: string): string {
  return url.replace(/^[\u0000-\u0020]+|[\u0000-\u0020]+$/g, '').replace(/[\t\n\r]/g, '');
}

export function safeHref(url: string): string | undefined {
  const address = asBrowserReads(url);
  const scheme = /^([a-zA-Z][a-zA-Z0-9+.-]*):/.exec(address);
  if (scheme === null) return address; // a relative reference
  return allowedSchemes.has(scheme[1].toLowerCase()) ? address : undefined;
}

// A link within the site under the base path it is served from (Astro's `base`): the
// generator writes root-absolute addresses.
export function withBase(href: string): string {
  if (!href.startsWith('/') || href.startsWith('//')) return href;
  return import.meta.env.BASE_URL.replace(/\/$/, '') + href;
}

// A usage list's entries: their keys among the site's links, which the generator writes once
// for every list to pick from.
export interface LinkPicks {
  links: Record<string, LinkData>;
  entries: string[];
}

// The list items of the picked links, as one text: a large API's lists hold hundreds of
// thousands of entries, which as a component each would cost the build more than the rest
// of the page. Escaped as Astro escapes an attribute and a text.
export function linkItems({ links, entries }: LinkPicks): string {
  let items = '';
  for (const key of entries) {
    const { href, label } = links[key];
    items += `<li><a href="${escapeAttribute(withBase(href))}">${escapeText(label)}</a></li>`;
  }
  return items;
}

const textEscapes: Record<string, string> = { '&': '&amp;', '<': '&lt;', '>': '&gt;', "'": '&#39;', '"': '&quot;' };

function escapeText(text: string): string {
  return text.replace(/[&<>'"]/g, (character) => textEscapes[character]);
}

function escapeAttribute(text: string): string {
  return text.replace(/&/g, '&#38;').replace(/"/g, '&#34;');
}
