#pragma once
#include <QDate>
