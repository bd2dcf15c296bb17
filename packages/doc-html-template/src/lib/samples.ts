// The long code samples a page already shows, by the page's path: on the single page of a
// large API, operations that share a component's example would each repeat its many
// kilobytes. The first block to show a sample keeps it under an id; later ones link there.
const shownByPage = new Map<string, Map<string, string>>();

// Shorter samples cost less repeated than linked.
const LONG_SAMPLE = 2048;

export function sampleShown(pathname: string, code: string): { id?: string; shownAt?: string } {
  if (code.length < LONG_SAMPLE) return {};
  let shown = shownByPage.get(pathname);
  if (shown === undefined) shownByPage.set(pathname, (shown = new Map()));
  const shownAt = shown.get(code);
  if (shownAt !== undefined) return { shownAt };
  const id = `sample-${shown.size + 1}`;
  shown.set(code, id);
  return { id };
}
