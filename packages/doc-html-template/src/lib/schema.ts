import type { ConstraintProps } from './constraints';

// What the generator writes for the members of a schema: its properties (those of allOf
// members merged in) and its oneOf/anyOf alternatives. Descriptions are HTML the generator
// made from the document's Markdown and sanitised. A field is also what a parameter or
// property component takes.
export interface FieldData extends ConstraintProps {
  name: string;
  type?: string;
  required?: boolean;
  description?: string;
  href?: string;
  members?: MembersData;
}

export interface AlternativeData extends ConstraintProps {
  kind: string;
  label: string;
  type?: string;
  description?: string;
  href?: string;
  members?: MembersData;
}

export interface MembersData {
  properties?: FieldData[];
  alternatives?: AlternativeData[];
}
