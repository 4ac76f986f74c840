#pragma once
// The texts of a form's status bar, saved when the object is made and put
// back when it goes (or on ripristina): long operations write their progress
// there and leave the bar as they found it.

#include <QString>

namespace vorn {

namespace ui {
class StatusBar;
}

class Stato_barra
{
public:
    explicit Stato_barra(ui::StatusBar *barra);
    ~Stato_barra();
    Stato_barra(const Stato_barra &) = delete;
    Stato_barra &operator=(const Stato_barra &) = delete;

    ui::StatusBar *barra() const { return m_barra; }
    // The bar shows panels rather than one simple text.
    bool a_pannelli() const;
    // Panel texts (a null text leaves its panel as it is); a simple bar shows
    // semplice (null: left as it is).
    void mostra(const QString &pannello0, const QString &pannello1, const QString &semplice);
    void ripristina();

private:
    ui::StatusBar *m_barra;
    QString m_semplice, m_pannello0, m_pannello1;
};

} // namespace vorn
