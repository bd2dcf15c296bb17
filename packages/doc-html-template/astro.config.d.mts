// Lets a site's type check (astro check) read the base configuration it imports.
import type { AstroUserConfig } from 'astro';

declare const baseConfig: AstroUserConfig;
export default baseConfig;
