// The base configuration of every generated site: its astro.config.mjs re-exports this, or
// spreads it under its i18n routing. A plain object without imports, so that it loads the
// same whether the package is installed from the registry, a tarball or a linked folder.
// The stylesheet is inlined into each page, so that a page opened from disk is styled too.
export default {
  build: { inlineStylesheets: 'always' },
};
