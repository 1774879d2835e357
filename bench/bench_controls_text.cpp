// The text rows of bench_controls: multi-line and single-line edits, the text
// object's line breaking and rich text, at 100 to 100,000 characters.
