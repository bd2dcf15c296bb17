// The value constraints a parameter, property, request body or resource may carry, in the
// order they are shown.
export interface ConstraintProps {
  minimum?: number;
  maximum?: number;
  minLength?: number;
  maxLength?: number;
  minItems?: number;
  maxItems?: number;
  minProperties?: number;
  maxProperties?: number;
  allowedValues?: unknown[];
}

const labels: [keyof ConstraintProps, string][] = [
  ['minimum', 'minimum'],
  ['maximum', 'maximum'],
  ['minLength', 'min length'],
  ['maxLength', 'max length'],
  ['minItems', 'min items'],
  ['maxItems', 'max items'],
  ['minProperties', 'min properties'],
  ['maxProperties', 'max properties'],
];

export function constraintLines(props: ConstraintProps): { label: string; value: string }[] {
  const lines = labels
    .filter(([key]) => props[key] !== undefined)
    .map(([key, label]) => ({ label, value: String(props[key]) }));
  if (props.allowedValues !== undefined) {
    lines.push({ label: 'one of', value: props.allowedValues.map((value) => JSON.stringify(value)).join(', ') });
  }
  return lines;
}
