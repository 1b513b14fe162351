/* The window description stream, embedded byte for byte and read in place. */
    .section .rodata
    .global zorvatel_description_begin
    .global zorvatel_description_end
    .balign 16
zorvatel_description_begin:
    .incbin "Form1.description"
zorvatel_description_end:
    .section .note.GNU-stack,"",@progbits
