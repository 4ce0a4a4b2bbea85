// An empty resource module for the window tests: every cursor, sound and picture lookup finds
// nothing, which is what the platform layer must cope with before the assets exist.
asm(".section .rodata\n"
    ".global meldora_resource_module_begin\n"
    "meldora_resource_module_begin:\n"
    ".global meldora_resource_module_end\n"
    "meldora_resource_module_end:\n"
    ".previous\n");
