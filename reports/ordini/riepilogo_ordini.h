#pragma once
// The orders of one calendar year month by month, one row per customer or
// supplier: the number of orders dated in each month ("Per Numero") or the
// sum of their taxable amounts ("Per Valore"), then the year's number of
// orders, taxable total and (customers) commission total. Only the order
// headers are read, every order of the year whatever its state.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

class Selezione_partner;

class Riepilogo_ordini : public Lista_stampa
{
public:
    Riepilogo_ordini(QWidget *owner, bool cliente);
    ~Riepilogo_ordini() override;

    bool formShow() override;
    void Azzera_variabili() override;
    void Esegui() override;

    ui::AlignEdit *AE_ANNO = nullptr;
    QLineEdit *ED_SIGLA = nullptr;
    ui::ComboBox *CB_TIPOLISTA = nullptr;
    Selezione_partner &Partner() { return *m_partner; }
    bool Per_valore() const;

    // The built-in layout of "Per Numero" (the shipped template); the
    // template of "Per Valore" is required.
    static QByteArray Layout_riepilogo(bool cliente);

protected:
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    void Imposta_tipo();

    bool m_cliente;
    std::unique_ptr<Selezione_partner> m_partner;
    std::unique_ptr<Tabella> m_conti;
    QString m_dal, m_al;
};

} // namespace vorn
