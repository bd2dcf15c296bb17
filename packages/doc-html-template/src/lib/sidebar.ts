// Whether a branch of the sidebar holds the page being built. On a site of a page per
// operation or schema, a branch lists its entries only on its own pages and is a link to its
// first entry elsewhere, so that a thousand pages do not each repeat the whole list; on the
// single page every entry is an anchor of that page and every branch is listed.
export function branchLinks(entriesHtml: string, pathname: string): { holdsPage: boolean; first?: string } {
  const path = (href: string) => href.replace(/#.*$/, '').replace(/\/$/, '');
  const hrefs = [...entriesHtml.matchAll(/href="([^"]*)"/g)].map((match) => match[1].replaceAll('&amp;', '&'));
  const here = path(pathname);
  return { holdsPage: hrefs.some((href) => path(href) === here), first: hrefs[0] };
}

// The entries (the `<li>` items of a rendered list) grouped by the initial of their text, in
// the order the entries come.
export function byInitial(entriesHtml: string): { initial: string; html: string }[] {
  const groups: { initial: string; html: string }[] = [];
  for (const [entry, label] of entriesHtml.matchAll(/<li>.*?>([^<]*)<\/a><\/li>/gs)) {
    const initial = label.trim().charAt(0).toUpperCase() || '#';
    const last = groups[groups.length - 1];
    if (last?.initial === initial) last.html += entry;
    else groups.push({ initial, html: entry });
  }
  return groups;
}
