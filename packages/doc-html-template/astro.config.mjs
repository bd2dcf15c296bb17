// The base configuration of every generated site: its astro.config.mjs re-exports this, or
// spreads it under its i18n routing. A plain object importing only Node's own modules, so that
// it loads the same whether the package is installed from the registry, a tarball or a linked
// folder. The stylesheet is inlined into each page, so that a page opened from disk is styled
// too.
//
// Astro bundles the pages, then renders them in the same process. The bundle is not
// tree-shaken: the pages use all of it, and on a large API shaking it takes longer than the
// rest of the bundling. Once it is written, one full garbage collection frees the bundler's
// memory: V8 otherwise sizes the heap of the rendering after the bundler's, and a large API's
// single page then takes twice the memory its rendering needs.
import v8 from 'node:v8';
import vm from 'node:vm';

// V8's collector, reached as test runners reach it: exposed to a new context, then hidden again.
function collectGarbage() {
  v8.setFlagsFromString('--expose-gc');
  const collect = vm.runInNewContext('gc');
  v8.setFlagsFromString('--no-expose-gc');
  collect();
}

const freeTheBundlersMemory = {
  name: 'zarvane-doc-html-template',
  hooks: {
    'astro:build:setup': ({ target, updateConfig }) => {
      if (target !== 'server') return;
      // Once the bundle is closed, when nothing holds the bundler's structures any more.
      const collectAfterBundling = { name: 'collect-after-bundling', closeBundle: () => void setTimeout(collectGarbage, 0) };
      updateConfig({ plugins: [collectAfterBundling] });
    },
  },
};

export default {
  build: { inlineStylesheets: 'always' },
  vite: { build: { rollupOptions: { treeshake: false } } },
  integrations: [freeTheBundlersMemory],
};
