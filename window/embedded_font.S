/* The cut-down Song face, embedded byte for byte and read in place. */
    .section .rodata
    .global zorvatel_song_face_begin
    .global zorvatel_song_face_end
    .balign 16
zorvatel_song_face_begin:
    .incbin "song_face.ttf"
zorvatel_song_face_end:
    .section .note.GNU-stack,"",@progbits
