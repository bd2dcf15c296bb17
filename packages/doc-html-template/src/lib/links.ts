// Link targets that come from the API description (contact, licence, external docs) are
// followed only for schemes a reader expects; anything else (javascript:, data:) is shown as
// text instead of becoming a link.
const allowedSchemes = new Set(['http:', 'https:', 'mailto:']);

export function safeHref(url: string | undefined): string | undefined {
  if (url === undefined) return undefined;
  const scheme = /^([a-zA-Z][a-zA-Z0-9+.-]*):/.exec(url.trim());
  if (scheme === null) return url; // a relative reference
  return allowedSchemes.has(scheme[1].toLowerCase() + ':') ? url : undefined;
}
