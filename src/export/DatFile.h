#pragma once
// The page definitions file "Gafferly.Dat" of the program folder.
#include <QString>

// The file's version: the text between "[" and "]" of its first item when that begins with
// "[V"; "Unknown" for another first item; "Not Found" when the file is missing.
QString GetDatVersion();
