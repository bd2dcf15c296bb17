/** @type {import('tailwindcss').Config} */
export default {
  content: [
    '../../node_modules/@tolvern/zarvane-doc-html-template/src/**/*.{astro,html,js,md,mdx,ts}',
    './node_modules/@tolvern/zarvane-doc-html-template/src/**/*.{astro,html,js,md,mdx,ts}',
    './src/**/*.{astro,html,js,md,mdx,ts}'
  ],
  theme: {
    extend: {
      backgroundColor: {
        sidebar: '#ccc',
      }
    },
  },
  plugins: [],
}
