// A number as the generator writes it: its JSON text ("9223372036854775807", "0.10"), which
// keeps the document's digits where a script's number would round them. A number given
// instead is shown as JavaScript prints it.
export type NumberText = string | number;

// The value constraints a parameter, property, request body or resource may carry, in the
// order they are shown. A bound comes under the key of its comparison: "minimum" allows the
// value itself, "exclusiveMinimum" does not.
export interface ConstraintProps {
  minimum?: NumberText;
  exclusiveMinimum?: NumberText;
  maximum?: NumberText;
  exclusiveMaximum?: NumberText;
  multipleOf?: NumberText;
  minLength?: NumberText;
  maxLength?: NumberText;
  pattern?: string;
  minItems?: NumberText;
  maxItems?: NumberText;
  uniqueItems?: boolean;
  minProperties?: NumberText;
  maxProperties?: NumberText;
  // Values as their JSON texts ("1", "\"cat\""), as the generator writes them: numbers keep
  // every digit and read unquoted, strings quoted; a value that an alternative of a choice
  // among values lists alone is followed by that alternative's title ("\"newest-first\" (NEWEST)").
  allowedValues?: string[];
  allowedItemValues?: string[];
  defaultValue?: string;
  example?: string;
  deprecated?: boolean;
  readOnly?: boolean;
  writeOnly?: boolean;
}

const labels: [keyof ConstraintProps, string][] = [
  ['minimum', 'minimum'],
  ['exclusiveMinimum', 'greater than'],
  ['maximum', 'maximum'],
  ['exclusiveMaximum', 'less than'],
  ['multipleOf', 'multiple of'],
  ['minLength', 'min length'],
  ['maxLength', 'max length'],
  ['pattern', 'pattern'],
  ['minItems', 'min items'],
  ['maxItems', 'max items'],
  ['minProperties', 'min properties'],
  ['maxProperties', 'max properties'],
  ['defaultValue', 'default'],
  ['example', 'example'],
];

const listed = (values: string[]) => values.join(', ');

export function constraintLines(props: ConstraintProps): { label: string; value: string }[] {
  const lines = labels
    .filter(([key]) => props[key] !== undefined)
    .map(([key, label]) => ({ label, value: String(props[key]) }));
  if (props.allowedValues !== undefined) lines.push({ label: 'one of', value: listed(props.allowedValues) });
  if (props.allowedItemValues !== undefined) {
    lines.push({ label: 'items one of', value: listed(props.allowedItemValues) });
  }
  return lines;
}

// The flags shown as badges beside a name.
export function constraintFlags(props: ConstraintProps): string[] {
  const flags: [boolean | undefined, string][] = [
    [props.deprecated, 'deprecated'],
    [props.readOnly, 'read-only'],
    [props.writeOnly, 'write-only'],
    [props.uniqueItems, 'unique items'],
  ];
  return flags.filter(([set]) => set).map(([, flag]) => flag);
}

// Whether the value has any constraint to show: most fields have none, and a component
// instance that shows nothing costs the build of a large API as much as one that does.
export function hasConstraints(props: ConstraintProps): boolean {
  return constraintFlags(props).length > 0 || constraintLines(props).length > 0;
}
