object MenuForm: TMenuForm
  Left = 140
  Top = 100
  ClientWidth = 480
  ClientHeight = 250
  Caption = 'Standard menu'
  Menu = MainMenu1
  object LabelZoek: TLabel
    Left = 12
    Top = 16
    Caption = '&Zoek naar:'
  end
  object EditZoek: TEdit
    Left = 80
    Top = 12
    Width = 200
    Height = 21
    TabOrder = 0
    Text = 'Amsterdam'
  end
  object ButtonZoek: TButton
    Left = 292
    Top = 10
    Width = 75
    Height = 25
    Caption = 'Zoe&ken'
    Default = True
    TabOrder = 1
  end
  object ListPlaatsen: TListBox
    Left = 12
    Top = 44
    Width = 355
    Height = 160
    ItemHeight = 13
    Items.Strings = (
      'Amsterdam'
      'Amstelveen'
      'Apeldoorn'
      'Arnhem'
      'Assen')
    TabOrder = 2
  end
  object PanelStatus: TPanel
    Left = 0
    Top = 226
    Width = 480
    Height = 24
    Align = alBottom
    Alignment = taLeftJustify
    BevelOuter = bvLowered
    Caption = ' Alt of F10 kiest het menu; Ctrl+O opent'
    TabOrder = 3
  end
  object MainMenu1: TMainMenu
    Left = 400
    Top = 60
    object MenuBestand: TMenuItem
      Caption = '&Bestand'
      object MenuNieuw: TMenuItem
        Caption = '&Nieuw'
        ShortCut = 16462
      end
      object MenuOpenen: TMenuItem
        Caption = '&Openen...'
        ShortCut = 16463
      end
      object MenuOpslaan: TMenuItem
        Caption = 'Op&slaan'
        Enabled = False
        ShortCut = 16467
      end
      object MenuLijn1: TMenuItem
        Caption = '-'
      end
      object MenuExporteren: TMenuItem
        Caption = '&Exporteren'
        object MenuAlsTekst: TMenuItem
          Caption = 'Als &tekst...'
        end
        object MenuAlsCsv: TMenuItem
          Caption = 'Als &CSV...'
        end
      end
      object MenuLijn2: TMenuItem
        Caption = '-'
      end
      object MenuAfsluiten: TMenuItem
        Caption = '&Afsluiten'
        ShortCut = 32883
      end
    end
    object MenuBewerken: TMenuItem
      Caption = 'Be&werken'
      object MenuKnippen: TMenuItem
        Caption = 'K&nippen'
        Enabled = False
        ShortCut = 16472
      end
      object MenuKopieren: TMenuItem
        Caption = '&Kopi'#235'ren'
        ShortCut = 16451
      end
      object MenuPlakken: TMenuItem
        Caption = '&Plakken'
        ShortCut = 16470
      end
      object MenuLijn3: TMenuItem
        Caption = '-'
      end
      object MenuAlles: TMenuItem
        Caption = '&Alles selecteren'
        ShortCut = 16449
      end
    end
    object MenuBeeld: TMenuItem
      Caption = 'Bee&ld'
      Enabled = False
    end
    object MenuHelp: TMenuItem
      Caption = '&Help'
      object MenuInhoud: TMenuItem
        Caption = '&Inhoud'
        ShortCut = 112
      end
      object MenuInfo: TMenuItem
        Caption = '&Info...'
      end
    end
  end
end
