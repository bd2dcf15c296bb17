import type { AstroGlobal } from 'astro';

// Whether a slot shows anything: the generated pages pass white space where a list has no
// entries, which counts as nothing.
export async function slotHasContent(slots: AstroGlobal['slots'], name = 'default'): Promise<boolean> {
  return slots.has(name) && (await slots.render(name)).trim() !== '';
}
