#pragma once
// " Ordini Clienti - per Articoli" and its suppliers' twin: article by
// article, the article lines of the year's orders that match the
// selection, with the ordered and delivered quantities and values after the
// order's discounts, the commission and (customers) the margin on a chosen
// cost basis per line, per article and for the whole list. Print only.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

class Selezione_articoli;

class Ordini_articoli : public Lista_stampa
{
public:
    Ordini_articoli(QWidget *owner, bool cliente);
    ~Ordini_articoli() override;

    bool formShow() override;
    void Azzera_variabili() override;

    std::unique_ptr<Selezione_articoli> Pannello;
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr, *ME_DATACONINI = nullptr, *ME_DATACONFIN = nullptr;
    QLineEdit *ED_SIGLA = nullptr;
    ui::ComboBox *CB_STATO = nullptr, *CB_COSTO = nullptr;
    ui::AlignEdit *AE_LOTTO = nullptr;

    static QByteArray Layout_clienti();
    static QByteArray Layout_fornitori();

protected:
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    int Lista_clienti(Tabella &t) override;

private:
    QString Campo_costo() const;

    bool m_cliente;
    std::unique_ptr<Tabella> m_articoli, m_fornitori, m_conti, m_testate, m_agenti;
};

class TFM_SSORDCXART : public Ordini_articoli
{
public:
    explicit TFM_SSORDCXART(QWidget *owner = nullptr);
    ~TFM_SSORDCXART() override;
};

class TFM_SSORDFXART : public Ordini_articoli
{
public:
    explicit TFM_SSORDFXART(QWidget *owner = nullptr);
    ~TFM_SSORDFXART() override;
};

extern TFM_SSORDCXART *FM_SSORDCXART;
extern TFM_SSORDFXART *FM_SSORDFXART;

} // namespace vorn
