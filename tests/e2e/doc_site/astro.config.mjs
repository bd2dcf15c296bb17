
import baseConfig from '@tolvern/zarvane-doc-html-template/astro.config.mjs';


export default baseConfig;

