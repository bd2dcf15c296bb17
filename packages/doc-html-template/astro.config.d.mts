// Lets a site's type check (astro check) read the base configuration it imports.
declare const baseConfig: { build: { inlineStylesheets: 'always' } };
export default baseConfig;
