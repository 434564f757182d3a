// The three commands of quillnest-pack.
#pragma once

#include <ostream>
#include <string>

// Prints one line per item: index, name, kind, bytes, picture and pattern size, pattern count,
// skip and transparency.
void listcommand(const std::string& dxgpath, std::ostream& out);
// Writes every payload and a manifest.txt into dir (created when missing), so that packing dir
// gives back the same file byte for byte.
void extractcommand(const std::string& dxgpath, const std::string& dir);
// Packs dir/manifest.txt and the files it names into outpath; returns the number of items.
size_t packcommand(const std::string& dir, const std::string& outpath);
