// The link of every operation and of every resource, in the site's order; each usage list
// names its entries by their places here.
export const operationLinks = [{"href":"/operations/list-pets/","label":"a\"b \u003cscript\u003ealert(1)\u003c/script\u003e"}];

export const resourceLinks = [{"href":"/resources/pet/","label":"A pet \u003cscript\u003ealert(1)\u003c/script\u003e"}];
