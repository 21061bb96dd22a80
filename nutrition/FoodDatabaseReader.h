#pragma once

#include "nutrition/FoodData.h"

#include <QByteArray>
#include <QString>

#include <memory>

class XMLFileText;

// The categories of a "foods.dat" body (the stored form of its tree: "#" and zlib data, or
// plain text), read straight from the text without building the tree, numbers straight from
// the bytes. It gives what reading the tree would: the categories, foods and measures in file
// order, each food with an "oz" measure of 28.35 g appended when it has none named exactly
// "oz"; and the same errors: EInvalidXMLFile with `fileName` as its message when the text does
// not parse (ECompressionError when it does not inflate), else EMissingAttribute for the first
// required attribute that is missing or not a number.
TFoodCategories ReadFoodCategories(const QByteArray& body, const QString& fileName);
// The same, read from a file's text while it is being made; a block that fails its CRC throws
// EInvalidXMLFile without a message, as reading its body would.
TFoodCategories ReadFoodCategories(XMLFileText& text, const QString& fileName);

// The same foods, with the same errors, read into the compact form a run keeps them in, with
// their word index.
std::shared_ptr<const TDatabaseFoods> ReadDatabaseFoods(const QByteArray& body, const QString& fileName);
std::shared_ptr<const TDatabaseFoods> ReadDatabaseFoods(XMLFileText& text, const QString& fileName);
