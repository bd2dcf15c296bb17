// The link of every operation and of every resource, by its anchor; each usage list names its
// entries by their anchors.
export const operationLinks = {"operation_ListPets":{"href":"/operations/list-pets/","label":"a\"b \u003cscript\u003ealert(1)\u003c/script\u003e"}};

export const resourceLinks = {"resource_Pet":{"href":"/resources/pet/","label":"A pet \u003cscript\u003ealert(1)\u003c/script\u003e"}};
