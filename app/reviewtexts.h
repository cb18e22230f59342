#ifndef REVIEWTEXTS_H
#define REVIEWTEXTS_H

class QString;

// Whether the text shows the traces of UTF-8 read back as Latin-1 or Windows-1252, or holds
// the replacement character.
bool looksLikeMojibake(const QString &text);

#endif // REVIEWTEXTS_H
