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
