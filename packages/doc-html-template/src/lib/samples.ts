// The long code samples the page being built already shows: on the single page of a large
// API, operations that share a component's example would each repeat its many kilobytes.
// The first block to show a sample keeps it under an id; later ones link there. Astro builds
// one page at a time, so only the current page's samples are held.
let page = '';
let shown = new Map<string, string>();

// Shorter samples cost less repeated than linked.
const LONG_SAMPLE = 2048;

export function sampleShown(pathname: string, code: string): { id?: string; shownAt?: string } {
  if (code.length < LONG_SAMPLE) return {};
  if (pathname !== page) {
    page = pathname;
    shown = new Map();
  }
  const shownAt = shown.get(code);
  if (shownAt !== undefined) return { shownAt };
  const id = `sample-${shown.size + 1}`;
  shown.set(code, id);
  return { id };
}
