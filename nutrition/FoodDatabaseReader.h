#pragma once

#include "nutrition/FoodData.h"

#include <QByteArray>
#include <QString>

class TFoodWordIndexBuilder;
class XMLFileText;

// The categories of a "foods.dat" body (the stored form of its tree: "#" and zlib data, or
// plain text), read straight from the text without building the tree, numbers straight from
// the bytes. It gives what reading the tree would: the categories, foods and measures in file
// order, each food with an "oz" measure of 28.35 g appended when it has none named exactly
// "oz"; and the same errors: EInvalidXMLFile with `fileName` as its message when the text does
// not parse (ECompressionError when it does not inflate), else EMissingAttribute for the first
// required attribute that is missing or not a number.
// With `words`, each food's name is handed to it as the food is made.
TFoodCategories ReadFoodCategories(const QByteArray& body, const QString& fileName,
                                   TFoodWordIndexBuilder* words = nullptr);
// The same, read from a file's text while it is being made; a block that fails its CRC throws
// EInvalidXMLFile without a message, as reading its body would.
TFoodCategories ReadFoodCategories(XMLFileText& text, const QString& fileName, TFoodWordIndexBuilder* words = nullptr);
