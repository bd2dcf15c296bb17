// The base configuration of every generated site: its astro.config.mjs re-exports this, or
// spreads it under its i18n routing. A plain object without imports, so that it loads the
// same whether the package is installed from the registry, a tarball or a linked folder.
export default {};
