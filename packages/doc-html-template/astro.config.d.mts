// Lets a site's type check (astro check) read the base configuration it imports.
declare const baseConfig: {};
export default baseConfig;
